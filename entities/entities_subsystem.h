// The entities' part of the program's subsystem list (frame/subsystems.h). Their menu
// commands and dialogs are registered by the frame with its own command rules.
#pragma once

#include "platform/gui/window_id.h"

namespace mdr {

// Gives the base the Object defaults' new-Object action. Called once at start-up.
void register_entities();
void reset_entities();
// Whether new Objects open rich text ("Text" #1), from the Object defaults' action.
bool save_entities_settings(window_id frame);

}  // namespace mdr
