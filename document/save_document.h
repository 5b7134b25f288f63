// Saving a document: the view state stored in the document's parameters, the transient
// rows removed, the plotted points packed for the file, the write (through a temporary
// file beside the target) and the backup copy of the previous version.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <sys/types.h>

namespace mdr {

// Writes the document to file as the user named it: stores the view state, closes the
// text windows, removes the transient rows, packs the points, makes the .bk2 copy of the
// file being replaced when the setting "Backup" position 3 is 1, writes, then unpacks the
// points and reopens the text windows. True only when the file now holds the document; the
// document is then marked unchanged. False, with the document left marked changed, when
// the file lies in the web archive folder (told to the user, nothing written) or the
// backup or the write failed (reported; the file on disk is as it was).
bool save_document(const std::string& file, mode_t allowed = 07777);

// Replaces file whole with the document tables. False after reporting "Saving %s": the
// file then stays as it was. A new file gets no permission bit outside allowed.
bool write_document_file(const std::string& file, mode_t allowed = 07777);

// The name of file's backup copy: file without its final "mdr", then "bk2" (plan.mdr ->
// plan.bk2); a name not ending in "mdr" gets ".bk2" added.
std::string backup_file_name(const std::string& file);

// With flag 1, copies an existing file to its backup name, replacing an older copy. True
// when there was nothing to do or the copy was made; false after reporting "Copying %s".
bool make_backup_copy(const std::string& file, int flag);

// Removes the Sequencer's temporary Links, those whose style field is exactly 0x1000 (form
// 16, line style 0), with any curve attachment; nothing else changes. O(Links).
void remove_temporary_links();
// The same for the one Link ref1 -> ref2; a real Link there stays. True when one went.
bool remove_temporary_link(std::uint16_t ref1, std::uint16_t ref2);

// The transient rows removed before every save, in order, ending with the packing of the
// points: parameters 205, 218, 219; cluster attachments that only repeat the default;
// temporary Links; user colours equal to the built-in ones; the computed sequence; the
// cached plain texts.
void remove_transient_rows();

// Moves every picture Object (Shape 169 or 173) to the end of j_, in table order, so that
// pictures are drawn after the rest.
void move_pictures_last();

}  // namespace mdr

