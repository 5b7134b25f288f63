// The formula evaluator: sessions with their memo of Object values, the heap-stack walk
// that evaluates referenced formulas first, the node-by-node evaluation and the error report.
//
// [SECTION] State   [SECTION] Names   [SECTION] Nodes   [SECTION] Entry
#include "compute/formula_eval.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <unordered_map>
#include <vector>

#include "compute/input_link_functions.h"
#include "document/action_codes.h"
#include "document/derived.h"
#include "document/entities.h"
#include "document/records.h"
#include "entities/point_dialogs.h"
#include "platform/clock.h"
#include "shell/hooks.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/dates.h"
#include "shell/util/numeric.h"
#include "shell/util/strings.h"

namespace mdr {

namespace {

// ---------------------------------------------------------------- [SECTION] State

std::optional<std::uint16_t> curr_ref_;
// Evaluations inside evaluations (label formulas, a reference the walk did not foresee).
int nesting_ = 0;

struct memo_entry {
    bool running = true;  // on the walk's stack: meeting it again closes a cycle
    std::optional<double> value;
    int status = 1;
    bool present = false;
};

// The memo, indexed by Ref: a Recompute fills one entry per Object, and a hash map of
// 20,000 nodes cost more in allocations and cache misses than the formulas themselves.
class ref_memo {
public:
    memo_entry* find(std::uint16_t ref) {
        return ref < slots_.size() && slots_[ref].present ? &slots_[ref] : nullptr;
    }
    void set(std::uint16_t ref, memo_entry e) {
        if (ref >= slots_.size()) slots_.resize(std::max<std::size_t>(ref + 1u, std::min<std::size_t>(slots_.size() * 2, 65536)));
        e.present = true;
        slots_[ref] = e;
    }

private:
    std::vector<memo_entry> slots_;
};

struct session_state {
    ref_memo memo;
    std::unordered_map<std::string, std::uint16_t> ids;  // first Object in table order per ID
    bool ids_built = false;
    bool long_lived = false;  // a whole Recompute: index the IDs at once
    int scans = 0;
};

session_state* active_ = nullptr;

constexpr double pi_value = 3.14159265;

// The first Object with this ID. A session that looks up more than a few names indexes the
// IDs once instead of scanning the table per name.
const object_row* object_by_id(const std::string& id) {
    constexpr int scans_before_index = 16;
    if (!active_) return find_object_by_id(id);
    if (!active_->long_lived && ++active_->scans <= scans_before_index) return find_object_by_id(id);
    if (!active_->ids_built) {
        active_->ids.reserve(j_.size());
        for (const object_row& o : j_) active_->ids.emplace(o.id, o.ref);
        active_->ids_built = true;
    }
    const auto it = active_->ids.find(id);
    return it == active_->ids.end() ? nullptr : find_object(it->second);
}

bool is_formula_object(const object_row& o) { return o.contents.starts_with('='); }

// The line a formula is read from: leading "=" removed, up to the first line feed.
std::string formula_line(const std::string& text) {
    std::size_t start = text.find_first_not_of('=');
    if (start == std::string::npos) return {};
    const std::size_t end = text.find('\n', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A formula line, or a name or ID (most_of_name: one word the box does not wrap), as a
// message shows it: a longer one is cut (at a character's start) and ends in "...", so that
// no box has to lay out a megabyte.
constexpr std::size_t most_of_line = 200;
constexpr std::size_t most_of_name = 64;

std::string shown_text(std::string_view text, std::size_t most = most_of_line) {
    if (text.size() <= most) return std::string(text);
    std::size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

// ---------------------------------------------------------------- [SECTION] Names

enum class builtin : std::uint8_t { none, j, xpos, ypos, size, pi, day, month, year, day_of_week, hour, minute, day_absolute };

builtin builtin_name(const std::string& name) {
    static const std::unordered_map<std::string, builtin> names = {
        {"J", builtin::j},         {"Xpos", builtin::xpos},       {"Ypos", builtin::ypos},
        {"Size", builtin::size},   {"Pi", builtin::pi},           {"Day", builtin::day},
        {"Month", builtin::month}, {"Year", builtin::year},       {"DayOfWeek", builtin::day_of_week},
        {"Hour", builtin::hour},   {"Minute", builtin::minute},   {"DayAbsolute", builtin::day_absolute},
    };
    const auto it = names.find(name);
    return it == names.end() ? builtin::none : it->second;
}

std::tm local_now() {
    const std::time_t t = std::chrono::system_clock::to_time_t(current_time());
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

double builtin_value(builtin b) {
    const std::uint16_t ref = curr_ref_.value_or(0);
    switch (b) {
        case builtin::j: return get_plot_index();
        case builtin::xpos: return get_object_position(ref).value_or(object_position{}).x;
        case builtin::ypos: return get_object_position(ref).value_or(object_position{}).y;
        case builtin::size: {
            const object_row* o = find_object(ref);
            return o ? o->size : 0;
        }
        case builtin::pi: return pi_value;
        case builtin::day: return local_now().tm_mday;
        case builtin::month: return local_now().tm_mon + 1;
        case builtin::year: return local_now().tm_year + 1900;
        case builtin::day_of_week: return local_now().tm_wday;
        case builtin::hour: return local_now().tm_hour;
        case builtin::minute: return local_now().tm_min;
        case builtin::day_absolute: {
            const std::tm tm = local_now();
            return static_cast<double>(date_to_day_number(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday));
        }
        case builtin::none: break;
    }
    return 0;
}

// The value of a formula Object named in another formula: from the session's memo, else
// evaluated now. None when it has none, or when it is still being evaluated (a cycle).
std::optional<double> referenced_value(const object_row& o) {
    if (active_) {
        if (const memo_entry* m = active_->memo.find(o.ref)) return m->running ? std::nullopt : m->value;
    }
    const std::optional<std::uint16_t> back = curr_ref_;
    const std::optional<formula_value> v = evaluate_object_text(o.contents, o.ref);
    curr_ref_ = back;
    if (!v) return std::nullopt;
    return v->value;
}

std::optional<double> name_value(const std::string& name) {
    if (const builtin b = builtin_name(name); b != builtin::none) return builtin_value(b);
    const object_row* o = object_by_id(name);
    if (o && is_formula_object(*o)) return referenced_value(*o);
    if (o && o->contents.empty()) return 0.0;
    if (o)
        if (const std::optional<double> v = parse_real(o->contents)) return *v;
    report_formula_error("variable %s not numeric or not exist", shown_text(name, most_of_name));
    return 0.0;
}

// ---------------------------------------------------------------- [SECTION] Nodes

double failed(std::string_view format, double value) {
    report_formula_error(format, "");
    return value;
}

double factorial(double a) {
    if (a < 0 || a > 170 || a != std::floor(a)) return failed("factorial exceeded%s", 0.0);
    double f = 1;
    for (int n = 2; n <= static_cast<int>(a); ++n) f *= n;
    return f;
}

// div and mod on the operands rounded to integers; quotient toward zero, remainder with the
// dividend's sign.
double integer_division(functor kind, double a, double b) {
    const std::optional<std::int32_t> x = formula_round_to_int(a);
    const std::optional<std::int32_t> y = formula_round_to_int(b);
    if (!x || !y) return failed("integer overflow%s", 0.0);
    if (*y == 0) return failed("integer div by zero%s", 0.0);
    const std::int64_t q = std::int64_t{*x} / *y;
    if (kind == functor::mod) return static_cast<double>(std::int64_t{*x} % *y);
    if (q > std::numeric_limits<std::int32_t>::max()) return failed("integer overflow%s", 0.0);
    return static_cast<double>(q);
}

double logarithm(functor kind, double a) {
    if (a <= 0) return failed("log of zero or neg number%s", 0.0);
    return kind == functor::ln ? std::log(a) : std::log10(a);
}

double power(double a, double b) {
    const double p = std::pow(a, b);
    if (std::isnan(p)) return failed("power without real value%s", 0.0);
    return p;
}

double random_below(double a) {
    const double n = std::round(a);
    return std::trunc(random_real() * n);
}

std::optional<double> node_value(const term_node& n, double a, double b) {
    switch (n.kind) {
        case functor::var: return name_value(n.name);
        case functor::real: return n.value;
        case functor::plus: return a + b;
        case functor::minus: return a - b;
        case functor::mult: return a * b;
        case functor::div: return b == 0 ? failed("div by zero%s", 0.0) : a / b;
        case functor::div2:
        case functor::mod: return integer_division(n.kind, a, b);
        case functor::sqrt: return a < 0 ? failed("sqrt of neg number%s", 0.0) : std::sqrt(a);
        case functor::fact: return factorial(a);
        case functor::ln:
        case functor::log: return logarithm(n.kind, a);
        case functor::exp: return a >= 700 ? failed("cannot compute exp(A) when A>700%s", 1.0) : std::exp(a);
        case functor::potens: return power(a, b);
        case functor::abs: return std::fabs(a);
        case functor::int_: return std::trunc(a);
        case functor::round: return std::floor(a + 0.5);
        case functor::greater: return a > b ? 1.0 : 0.0;
        case functor::smaller: return a < b ? 1.0 : 0.0;
        case functor::random: return random_below(a);
        case functor::and_: return a * b != 0 ? 1.0 : 0.0;
        case functor::or_: return a == 0 && b == 0 ? 0.0 : 1.0;
        case functor::not_: return a == 0 ? 1.0 : 0.0;
        case functor::equal: return a == b ? 1.0 : 0.0;
        case functor::notequal: return a != b ? 1.0 : 0.0;
        case functor::cos: return std::cos(a);
        case functor::sin: return std::sin(a);
        case functor::tan: return std::tan(a);
        case functor::arctan: return std::atan(a);
        case functor::sign3: return a > 0 ? 1.0 : a < 0 ? -1.0 : 0.0;
        default: return evaluate_link_function(n.kind);
    }
}

// ---------------------------------------------------------------- [SECTION] Entry

// A formula on the walk's stack: parsed, with the formula Objects it needs first.
struct pending_formula {
    std::uint16_t ref = 0;
    bool memoised = false;  // the Object's own contents: its value goes into the memo
    std::optional<parsed_formula> parsed;
    int status = 1;
    std::vector<std::uint16_t> needs;
    std::size_t next = 0;
};

bool is_link_function(functor k) { return k >= functor::max; }

// The formula Objects whose values the term reads: named ones, and the sources of the
// input Links for a function over them (those with a value cached need nothing).
std::vector<std::uint16_t> formula_needs(const formula_term& term, std::uint16_t ref) {
    std::vector<std::uint16_t> needs;
    bool links_done = false;
    for (const term_node& n : term.nodes) {
        if (n.kind == functor::var && builtin_name(n.name) == builtin::none) {
            if (const object_row* o = object_by_id(n.name); o && is_formula_object(*o)) needs.push_back(o->ref);
        } else if (is_link_function(n.kind) && !links_done && ref != 0) {
            links_done = true;
            for (std::uint16_t s : input_objects(ref)) {
                const object_row* o = find_object(s);
                if (o && is_formula_object(*o) && !f_.find(by_key, s) &&
                    (o->action == action_code::open_hypertext || o->action == action_code::toggle_0_1))
                    needs.push_back(s);
            }
        }
    }
    return needs;
}

pending_formula prepare(const std::string& text, std::uint16_t ref, bool memoised) {
    pending_formula p;
    p.ref = ref;
    p.memoised = memoised;
    curr_ref_ = ref;
    const std::string line = formula_line(text);
    const std::vector<std::string> tokens = tokenize_formula(line);
    parse_failure failure = parse_failure::none;
    p.parsed = parse_expression(tokens, &failure);
    if (failure == parse_failure::too_deep) {
        report_formula_error("cannot evaluate %s", shown_text(line));
        return p;
    }
    if (!p.parsed) return p;
    if (p.parsed->used < tokens.size()) {
        p.status = 0;
        report_formula_error("cannot evaluate %s", shown_text(line));
    }
    p.needs = formula_needs(p.parsed->term, ref);
    return p;
}

// Depth-first over the formulas a formula needs, on a stack of the heap; each is evaluated
// once all it needs are known, and its value kept in the session's memo.
std::optional<formula_value> evaluate_with_needs(const std::string& text, std::uint16_t ref, bool memoised) {
    session_state& s = *active_;
    std::vector<pending_formula> stack;
    if (memoised) s.memo.set(ref, memo_entry{});
    stack.push_back(prepare(text, ref, memoised));
    std::optional<formula_value> result;
    while (!stack.empty()) {
        pending_formula& top = stack.back();
        if (top.parsed && top.next < top.needs.size()) {
            const std::uint16_t need = top.needs[top.next++];
            if (const memo_entry* m = s.memo.find(need)) {
                if (m->running) {
                    curr_ref_ = top.ref;
                    report_formula_error("circular reference %s", shown_text(get_object_id(need).value_or(""), most_of_name));
                }
                continue;
            }
            const object_row* o = find_object(need);
            if (!o) continue;
            s.memo.set(need, memo_entry{});
            pending_formula next = prepare(o->contents, need, true);
            stack.push_back(std::move(next));
            continue;
        }
        curr_ref_ = top.ref;
        std::optional<double> v = top.parsed ? evaluate_term(top.parsed->term) : std::nullopt;
        if (top.memoised) s.memo.set(top.ref, memo_entry{false, v, top.status});
        result = v ? std::optional<formula_value>(formula_value{*v, top.status}) : std::nullopt;
        stack.pop_back();
    }
    return result;
}

}  // namespace

std::optional<double> evaluate_term(const formula_term& term) {
    std::vector<double> values(term.nodes.size());
    for (std::size_t i = 0; i < term.nodes.size(); ++i) {
        const term_node& n = term.nodes[i];
        const double a = n.left >= 0 ? values[static_cast<std::size_t>(n.left)] : 0.0;
        const double b = n.right >= 0 ? values[static_cast<std::size_t>(n.right)] : 0.0;
        std::optional<double> v = node_value(n, a, b);
        if (!v) return std::nullopt;
        // What a formula holds must be a real that prints: infinities and NaN stop here.
        if (!std::isfinite(*v)) *v = failed("value out of range%s", 0.0);
        values[i] = *v;
    }
    if (values.empty()) return std::nullopt;
    return values.back();
}

void report_formula_error(std::string_view format, std::string_view argument) {
    if (formula_messages_shown().suspended) return;
    formula_messages_shown().suspended = true;
    if (!curr_ref_ || *curr_ref_ == 0) return;
    const std::optional<std::string> id = get_object_id(*curr_ref_);
    if (!id) return;
    // The ID and the formula are shown as they are: no "%s" in them is filled.
    report_error("%s", "In Variable " + shown_text(*id, most_of_name) + ", " + insert_argument(format, argument), 0);
}

void reset_formula_errors() { reset_formula_messages(); }

std::optional<std::int32_t> formula_round_to_int(double x) {
    const double r = std::floor(x + 0.5);
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(r);
}

std::optional<std::uint16_t> current_formula_ref() { return curr_ref_; }
void set_current_formula_ref(std::optional<std::uint16_t> ref) { curr_ref_ = ref; }
bool is_eval_suspended() { return formula_messages_shown().suspended; }

std::optional<formula_value> evaluate_object_text(const std::string& text, std::uint16_t ref) {
    if (text == "Reset~" && ref == 0) {
        reset_formula_errors();
        return formula_value{0.0, 1};
    }
    if (nesting_ >= formula_nesting_limit) {
        curr_ref_ = ref;
        report_formula_error("cannot evaluate %s", shown_text(formula_line(text)));
        return std::nullopt;
    }
    const object_row* self = ref != 0 ? find_object(ref) : nullptr;
    const bool own_contents = self && self->contents == text;
    formula_session session;
    if (own_contents) {
        if (const memo_entry* m = active_->memo.find(ref)) {
            if (m->running || !m->value) return std::nullopt;
            return formula_value{*m->value, m->status};
        }
    }
    ++nesting_;
    std::optional<formula_value> v = evaluate_with_needs(text, ref, own_contents);
    --nesting_;
    return v;
}

formula_session::formula_session(bool whole_document) {
    if (active_) return;
    active_ = new session_state;
    active_->long_lived = whole_document;
    owner_ = true;
}

formula_session::~formula_session() {
    if (!owner_) return;
    delete active_;
    active_ = nullptr;
}

void register_formula_evaluator() {
    hooks::shell.evaluate_object_text = [](const std::string& text, std::uint16_t ref) -> std::optional<double> {
        const std::optional<formula_value> v = evaluate_object_text(text, ref);
        return v ? std::optional<double>(v->value) : std::nullopt;
    };
}

}  // namespace mdr
