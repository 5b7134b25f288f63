// Windows metafiles (WMF, with or without the placeable header) and enhanced metafiles (EMF):
// their frames, read from the header, and a player that draws their records into a drawing
// context. The bytes come from files and documents and are never trusted: every record is
// checked against the data before it is read, and what cannot be read is skipped.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/gui/draw.h"

namespace mdr::metafile {

struct rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const rect&, const rect&) = default;
};

struct wmf_frame {
    bool placeable = false;
    // Placeable: the bounding box in metafile units and the units per inch. Otherwise the
    // window of the first SETWINDOWORG / SETWINDOWEXT records (zeros when there is none)
    // and units_per_inch 0.
    rect bounds;
    int units_per_inch = 0;
    // The frame in hundredths of a millimetre (placeable), else in metafile units; both
    // positive when the metafile has a frame at all.
    int width = 0;
    int height = 0;
    int objects = 0;  // the size of the object table the header asks for
};

struct emf_frame {
    rect bounds;  // device units of the reference device, inclusive
    rect frame;   // hundredths of a millimetre, inclusive
    int device_width = 0;   // the reference device in pixels ...
    int device_height = 0;
    int millimetres_width = 0;  // ... and in millimetres
    int millimetres_height = 0;
    std::uint32_t records = 0;
    int handles = 0;
};

// None when the bytes do not start with a metafile header of that kind.
std::optional<wmf_frame> wmf_info(std::span<const std::uint8_t> bytes);
std::optional<emf_frame> emf_info(std::span<const std::uint8_t> bytes);

// Plays the metafile into `target`, a rectangle in dc's current mapping: the metafile's window
// (WMF) or its header frame (EMF) fills it, turned round where its corners are. The context's
// state is as before afterwards. False, with nothing drawn, when the header cannot be read;
// records that cannot be read are skipped, and an unreadable record size ends the picture.
bool play_wmf(std::span<const std::uint8_t> bytes, gui::draw_context& dc, const rect& target);
bool play_emf(std::span<const std::uint8_t> bytes, gui::draw_context& dc, const rect& target);

}  // namespace mdr::metafile
