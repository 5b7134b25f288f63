// The enhanced-metafile recorder: a paint device whose engine turns what a painter draws into
// EMF records (pens, brushes, fonts, figures, paths, text, bitmaps, clipping) in device
// pixels, so a drawing context can record its drawing instead of rasterising it.
#pragma once

#include <QPaintDevice>
#include <QRect>

#include <memory>
#include <string>

namespace mdr::metafile {

class emf_engine;

class emf_device final : public QPaintDevice {
public:
    // A recording of the device area of width × height units (each at least 1) whose top
    // left is (left, top), written with that corner at the file's origin, in a frame of
    // frame_width × frame_height hundredths of a millimetre. Nothing is drawn outside the area.
    emf_device(int left, int top, int width, int height, int frame_width, int frame_height);

    // The device area, in the painter's coordinates.
    QRect area() const { return {left_, top_, width_, height_}; }
    ~emf_device() override;

    QPaintEngine* paintEngine() const override;

    // The EMF file: the header, the records so far and the end record. The recording may
    // go on afterwards; a later call includes what came after.
    std::string bytes() const;

protected:
    int metric(PaintDeviceMetric m) const override;

private:
    int left_;
    int top_;
    int width_;
    int height_;
    std::unique_ptr<emf_engine> engine_;
};

}  // namespace mdr::metafile
