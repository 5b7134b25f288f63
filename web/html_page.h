// The page Save As HTML writes: a picture of the diagram with an image map of the sequenced
// Objects, a contents list and one section per Object, as UTF-8 HTML with every document text
// escaped and only harmless link targets kept.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/util/rect.h"

namespace mdr {

// The page's choices and where its parts come from.
struct html_page_request {
    std::string page_path;     // the page's full name: linked documents take its extension
    std::string picture_name;  // the picture's file name beside the page
    bool add_filename_and_date = false;
    std::string document_name;  // shown by the footer
    std::string date_time;      // shown by the footer
    std::string script;         // the text of script.txt, defining opentextwin
    // An Object's rectangle in the picture's pixels; none leaves its AREA out.
    std::function<std::optional<rect>(std::uint16_t ref)> area_rect;
    // The size in pixels of the text window an Object opens, for the script.
    std::function<std::pair<int, int>(std::uint16_t ref)> text_window_size;
};

// The Refs of the computed sequence by place, 1..N (N from the first sequence row): a place
// no row holds is skipped. Empty when N is 0; none when there is no sequence row at all.
// O(rows of obj_seq_).
std::optional<std::vector<std::uint16_t>> html_sequence_refs();

// The whole page; empty when there is no sequence row at all. Linear in the document text.
std::string build_html_page(const html_page_request& request);

// Document text as UTF-8 element or attribute text: "&", "<", ">", double and single quotes
// become references; characters HTML does not allow (C1 controls, noncharacters) go. The
// C0 controls stay for the steps that read them (line ends, hyperfields), which drop the rest.
std::string html_escape(std::string_view text);

// Text of html_escape with every hyperfield turned into its visible text, or into a link when
// it opens a web address that html_link_target keeps; none for a malformed field.
std::optional<std::string> html_convert_hyperfields(std::string_view escaped);

// An escaped address as a link target, controls and blanks at its ends removed and blanks
// inside encoded: http, https and mailto addresses and relative or absolute file names;
// none for any other scheme (javascript:, data:, file: ...) and for an empty address.
std::optional<std::string> html_link_target(std::string_view escaped);

// The body of an Object's section: its paragraphs for a hypertext (0) or rich-text (42)
// Object, "" for another action; none when a hyperfield is malformed.
std::optional<std::string> html_object_body(std::int32_t action, std::uint16_t ref, const std::string& contents);

// The AREA attributes of an Object by its action; none when it gets no AREA.
std::optional<std::string> html_area_attributes(std::int32_t action, std::uint16_t ref, const std::string& contents,
                                                const html_page_request& request);

// The colour of palette-index parameter code as six upper-case hex digits RRGGBB.
std::string html_color_hex(std::int32_t code);

}  // namespace mdr
