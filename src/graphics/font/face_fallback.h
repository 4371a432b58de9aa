#pragma once

#include <QStringList>
#include <QStringView>

class QFont;

namespace kv {

// Lessons name the faces of the machines they were authored on ("Arial",
// "Times New Roman", "VNI-Times", "Tahoma"…). Where such a face is not
// installed, or lacks a letter, text falls on a face of the same kind that
// carries every Vietnamese letter, so a serif lesson stays serif and no tone
// mark falls on a box or a face picked by chance.
enum class TFaceKind { Sans, Serif, Mono };

// The kind a face name asks for, told from the name alone (the face may not
// be installed): monospaced names first, then serif ones; anything else is
// sans.
TFaceKind FaceKindOf(QStringView family);

// The installed face of each kind that carries every Vietnamese letter: the
// Liberation faces (fonts-liberation2), which also keep the widths of the
// faces lessons name most.
QStringView FallbackFace(TFaceKind kind);

// The families a font for a lesson's face name is asked with: the name, then
// its kind's fallback face.
QStringList LessonFamilies(QStringView family);

// Gives the font a lesson's face name with its fallback and the style hint of
// its kind.
void SetLessonFamily(QFont& font, QStringView family);

}  // namespace kv
