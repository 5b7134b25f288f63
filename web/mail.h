// File > Send To > Mail Recipient: the document file and its pictures handed to the desktop's
// mail program as attachments of a new message.
#pragma once

#include <string>
#include <vector>

namespace mdr {

// Starts the desktop's mail composer (xdg-email) with one attachment per path, as an
// argument list; names are the attachments' names as the message lists them, which the
// composer takes from the files. False when the composer cannot be started.
bool send_document_by_mail(const std::vector<std::string>& names, const std::vector<std::string>& paths);

// The menu command: the saved document file, then the picture files its picture Objects show
// from its folder or below; sent after the user's Yes to the list of them. "Cannot start
// emailer" when the composer does not start.
bool send_to_mail_recipient(int tag, int key_state);

}  // namespace mdr
