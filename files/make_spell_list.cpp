// Build step: makes the word list spell.txt and its index spell.kba from two word lists, one
// word a line, of US and UK English. Words of both go into the sections by their first two
// letters; words of one only into that variant's language-word section, under a key that no
// word begins with, as root.kba's lang_para_ rows name them.
//
//   make_spell_list <us list> <uk list> <spell.txt> <spell.kba>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "files/dictionaries.h"
#include "platform/error.h"

namespace {

constexpr const char* us_key = "JQ";
constexpr const char* uk_key = "JX";

// The lower-cased word, or "" when it cannot be looked up: the checker splits words at
// apostrophes and takes words of fewer than three letters without a list, and a section key
// is two ASCII letters.
std::string usable(std::string word) {
    if (!word.empty() && word.back() == '\r') word.pop_back();
    if (word.size() < 3) return {};
    for (char& c : word) {
        const auto b = static_cast<unsigned char>(c);
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        else if (!(c >= 'a' && c <= 'z') && b < 0x80) return {};
    }
    if (word[0] < 'a' || word[0] > 'z' || word[1] < 'a' || word[1] > 'z') return {};
    return word;
}

std::set<std::string> read_list(const char* name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + name);
    std::set<std::string> words;
    std::string line;
    while (std::getline(in, line))
        if (std::string w = usable(line); !w.empty()) words.insert(std::move(w));
    return words;
}

std::string upper_key(const std::string& word) {
    return {static_cast<char>(word[0] - 'a' + 'A'), static_cast<char>(word[1] - 'a' + 'A')};
}

// Writes through a temporary name, so that two builds at once never leave half a file.
void write_file(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".part" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out.flush()) throw std::runtime_error("cannot write " + temp);
    }
    std::filesystem::rename(temp, path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: make_spell_list <us list> <uk list> <spell.txt> <spell.kba>\n";
        return 2;
    }
    try {
        const std::set<std::string> us = read_list(argv[1]);
        const std::set<std::string> uk = read_list(argv[2]);
        // Section key -> the line's entries.
        std::map<std::string, std::string> lines;
        for (const std::string& w : us) {
            if (uk.contains(w)) lines[upper_key(w)] += w.substr(2) + ' ';
            else lines[us_key] += w + ' ';
        }
        for (const std::string& w : uk)
            if (!us.contains(w)) lines[uk_key] += w + ' ';
        for (const std::string& w : us)
            if (upper_key(w) == us_key || upper_key(w) == uk_key) throw std::runtime_error("a word begins with a variant key: " + w);
        std::string text;
        for (const auto& [key, entries] : lines) text += key + ' ' + entries + "\r\n";
        write_file(argv[3], text);
        const std::string kba_temp = std::string(argv[4]) + ".part" + std::to_string(::getpid());
        mdr::write_spell_index(kba_temp, mdr::build_spell_index(text));
        std::filesystem::rename(kba_temp, argv[4]);
    } catch (const std::exception& e) {
        std::cerr << "make_spell_list: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
