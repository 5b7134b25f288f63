/*
 * Registers the render's two browsers, background dialog and transitions in one call; a second
 * call resets the pacing clock and empties the shared tables and the picture caches.
 */
#include "render/render_subsystem.h"

#include "render/background_dialog.h"
#include "render/icon_browser.h"
#include "render/icon_store.h"
#include "render/picture_browser.h"
#include "render/picture_cache.h"
#include "render/transitions.h"

namespace mdr {

void register_render() {
    register_icon_browser();
    register_picture_browser();
    register_background_dialog();
    register_transitions();
}

void reset_render() {
    reset_pacing_clock();
    random_dot_.clear();
    clear_icon_pictures();
    icon_.clear();
    user_bmp_.clear();
    iconsel_.clear();
    clear_picture_cache();
}

}  // namespace mdr
