#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

class QVariantAnimation;

namespace kv {

// The splash over the work area while the program starts: a badge that
// grows elastically from the middle of its bottom edge, then a strip and a
// banner that rise from the window's bottom edge, and at the end a fade of
// the pictures. The pictures sit in a 390 × 283 box drawn twice as large and
// centred in the panel.
class TSplashPanel : public QWidget {
public:
    explicit TSplashPanel(QWidget* parent);

    // The badge's growth; OnBadgeShown when it is whole.
    void Start();
    // The strip rises, then the banner; OnPicturesShown when it rests.
    // `bottomY` is the window's bottom edge in the panel's coordinates.
    void ShowPictures(double bottomY);
    // The pictures fade; the panel hides when they are gone.
    void FadeOut();
    // How long its animations take from Start to the panel's going: the
    // badge, the strip, the banner and the fade.
    int AnimationsMs() const;

    std::function<void()> OnBadgeShown;
    std::function<void()> OnPicturesShown;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF Box() const;
    QVariantAnimation* Animate(const char* name, int ms, int easing, std::function<void(double)> step);
    double BoxY(double panelY) const;

    QImage FManchette, FFeature, FNew;
    double FScaleX = 0, FScaleY = 0;
    double FFeatureY = 202, FNewY = 219;
    bool FFeatureShown = false, FNewShown = false;
    double FOpacity = 1;
    QVariantAnimation* FScale;
    QVariantAnimation* FFeatureRise;
    QVariantAnimation* FNewRise;
    QVariantAnimation* FFade;
};

}  // namespace kv
