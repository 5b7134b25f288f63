// Scroll bars of every window and control in the classic form: the width the platform gives
// its bars and a raised thumb on a hatched track, set apart from what it scrolls. The rest
// of each widget keeps the toolkit's own style.
#include <QApplication>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <memory>

#include "platform/gui/widget_registry.h"

namespace mdr::gui::detail {

namespace {

class scroll_bar_style final : public QProxyStyle {
public:
    explicit scroll_bar_style(QStyle* base) : QProxyStyle(base), bars_(QStyleFactory::create(QStringLiteral("Windows"))) {}

    int pixelMetric(PixelMetric m, const QStyleOption* opt, const QWidget* w) const override {
        if (bars_ && (m == PM_ScrollBarExtent || m == PM_ScrollBarSliderMin) && is_bar(w))
            return bars_->pixelMetric(m, opt, w);
        return QProxyStyle::pixelMetric(m, opt, w);
    }
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(opt);
        if (!bars_ || cc != CC_ScrollBar || !bar) return QProxyStyle::drawComplexControl(cc, opt, p, w);
        // The thumb in a face a shade darker than the desktop's buttons, which are nearly
        // white in light themes: it stands out from the track hatched in it and the light.
        QStyleOptionSlider shaded = *bar;
        shaded.palette.setColor(QPalette::Button, bar->palette.color(QPalette::Button).darker(125));
        bars_->drawComplexControl(cc, &shaded, p, w);
    }
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* w) const override {
        if (bars_ && cc == CC_ScrollBar) return bars_->subControlRect(cc, opt, sc, w);
        return QProxyStyle::subControlRect(cc, opt, sc, w);
    }
    SubControl hitTestComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, const QPoint& at,
                                     const QWidget* w) const override {
        if (bars_ && cc == CC_ScrollBar) return bars_->hitTestComplexControl(cc, opt, at, w);
        return QProxyStyle::hitTestComplexControl(cc, opt, at, w);
    }
    QSize sizeFromContents(ContentsType ct, const QStyleOption* opt, const QSize& size,
                           const QWidget* w) const override {
        if (bars_ && ct == CT_ScrollBar) return bars_->sizeFromContents(ct, opt, size, w);
        return QProxyStyle::sizeFromContents(ct, opt, size, w);
    }

private:
    // Other widgets ask for the bar's width to size themselves (a drop-down list's arrow):
    // they keep the toolkit's own measure.
    static bool is_bar(const QWidget* w) { return w == nullptr || qobject_cast<const QScrollBar*>(w) != nullptr; }

    std::unique_ptr<QStyle> bars_;
};

}  // namespace

void install_scroll_bar_style() {
    // The application owns the style it is given and deletes the one it replaces.
    QApplication::setStyle(new scroll_bar_style(QStyleFactory::create(QApplication::style()->name())));
}

}  // namespace mdr::gui::detail
