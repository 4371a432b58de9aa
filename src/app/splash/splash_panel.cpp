/*
 * Plays the splash as value animations that each write a field and ask for a repaint, while
 * paintEvent draws the pictures from those fields alone. Start grows the badge and ends in
 * OnBadgeShown; ShowPictures raises the strip, whose end starts the banner, and that ends in
 * OnPicturesShown. The owner has to call ShowPictures and FadeOut itself, as nothing here links
 * them to the callbacks.
 */
#include "app/splash/splash_panel.h"

#include "app/splash/splash_art.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVariantAnimation>

namespace kv {
namespace {

constexpr double BoxWidth = 390, BoxHeight = 283, BoxScale = 2;
constexpr double ManchetteWidth = 284, ManchetteHeight = 218;
// Tops at rest, in box units. The strip is 17 high, so it ends at 219 where the banner begins, and
// the banner's 64 reach the box's bottom at 283.
constexpr double FeatureRest = 202, NewRest = 219;
// The splash's fill, opaque.
constexpr QRgb PanelFill = 0xFF00333E;

}  // namespace

TSplashPanel::TSplashPanel(QWidget* parent)
    : QWidget(parent), FManchette(SplashManchette()), FFeature(SplashFeature()), FNew(SplashNew())
{
    setObjectName(QStringLiteral("panDemo"));
    // Its fill is opaque: the viewer below is not drawn again for each step
    // of the animations.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The elastic curve passes its end value on the way, so the badge is for moments larger than
    // its full size.
    FScale = Animate("aniScale", 2000, QEasingCurve::OutElastic, [this](double v) { FScaleX = FScaleY = v; });
    FFeatureRise = Animate("aniFeature", 1000, QEasingCurve::OutBack, [this](double v) { FFeatureY = v; });
    FNewRise = Animate("aniNew", 2000, QEasingCurve::OutBounce, [this](double v) { FNewY = v; });
    FFade = Animate("aniFadeOut", 1000, QEasingCurve::Linear, [this](double v) { FOpacity = v; });
    FScale->setStartValue(0.0);
    FScale->setEndValue(1.0);
    // The two rises get only their ends here; their starts depend on the window's bottom edge and
    // are set in ShowPictures.
    FFeatureRise->setEndValue(FeatureRest);
    FNewRise->setEndValue(NewRest);
    FFade->setStartValue(1.0);
    FFade->setEndValue(0.0);
    connect(FScale, &QVariantAnimation::finished, this, [this] {
        if (OnBadgeShown)
            OnBadgeShown();
    });
    connect(FFeatureRise, &QVariantAnimation::finished, this, [this] {
        // Until now the banner is not drawn, though its position is already set.
        FNewShown = true;
        FNewRise->start();
    });
    connect(FNewRise, &QVariantAnimation::finished, this, [this] {
        if (OnPicturesShown)
            OnPicturesShown();
    });
    // The pictures have faded; the panel with its fill goes at once.
    connect(FFade, &QVariantAnimation::finished, this, &QWidget::hide);
}

QVariantAnimation* TSplashPanel::Animate(const char* name, int ms, int easing, std::function<void(double)> step)
{
    auto* animation = new QVariantAnimation(this);
    animation->setObjectName(QLatin1String(name));
    animation->setDuration(ms);
    animation->setEasingCurve(QEasingCurve::Type(easing));
    connect(animation, &QVariantAnimation::valueChanged, this, [this, step = std::move(step)](const QVariant& v) {
        step(v.toDouble());
        update();
    });
    return animation;
}

void TSplashPanel::Start()
{
    FScale->start();
}

double TSplashPanel::BoxY(double panelY) const
{
    // Undoes the shift and scale of paintEvent. In a panel 1080 high the box's top is (1080 - 566)
    // / 2 = 257, so 1080 becomes 411.5.
    return (panelY - Box().top()) / BoxScale;
}

void TSplashPanel::ShowPictures(double bottomY)
{
    const double start = BoxY(bottomY);
    FFeatureShown = true;
    // Both positions leave their rest values before the first step, so no repaint can show a
    // picture already in place.
    FFeatureY = start;
    FNewY = start;
    FFeatureRise->setStartValue(start);
    FNewRise->setStartValue(start);
    FFeatureRise->start();
}

void TSplashPanel::FadeOut()
{
    FFade->start();
}

int TSplashPanel::AnimationsMs() const
{
    // 2000 + 1000 + 2000 + 1000 = 6000 ms, without any pause the owner makes between the calls.
    return FScale->duration() + FFeatureRise->duration() + FNewRise->duration() + FFade->duration();
}

QRectF TSplashPanel::Box() const
{
    const double w = BoxWidth * BoxScale, h = BoxHeight * BoxScale;
    return {(width() - w) / 2, (height() - h) / 2, w, h};
}

void TSplashPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Filled before the opacity is set, so only the pictures fade. The whole area must be covered,
    // as the opaque paint attribute promises Qt.
    p.fillRect(rect(), QColor::fromRgba(PanelFill));
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = Box();
    p.translate(box.topLeft());
    p.scale(BoxScale, BoxScale);
    p.setOpacity(FOpacity);
    // Nothing is drawn before the growth begins. At half scale the badge is 142 × 109 with its top
    // left at (124, 109), its bottom still at 218.
    if (FScaleX > 0 && FScaleY > 0) {
        // It grows from the middle of its bottom edge.
        p.drawImage(QRectF(BoxWidth / 2 - FScaleX * ManchetteWidth / 2,
                           ManchetteHeight - FScaleY * ManchetteHeight, FScaleX * ManchetteWidth,
                           FScaleY * ManchetteHeight),
                    FManchette);
    }
    if (FFeatureShown)
        p.drawImage(QPointF((BoxWidth - FFeature.width()) / 2, FFeatureY), FFeature);
    if (FNewShown)
        p.drawImage(QPointF((BoxWidth - FNew.width()) / 2, FNewY), FNew);
}

}  // namespace kv
