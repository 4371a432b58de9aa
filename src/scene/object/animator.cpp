#include "scene/object/animator.h"

#include <QList>

namespace kv {

TDGAnimator::TDGAnimator(TDGObjBase* obj)
    : FObj(obj),
      FFields{QStringLiteral("Nonamed"), QString(),           QStringLiteral("0"), QStringLiteral("0.00"),
              QStringLiteral("0.00"),    QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("0"),
              QStringLiteral("0"),       QStringLiteral("0"), QStringLiteral("0")}
{
}

std::unique_ptr<TDGAnimator> TDGAnimator::CreateFromDataText(TDGObjBase* obj, QStringView data)
{
    auto animator = std::make_unique<TDGAnimator>(obj);
    animator->FFields[0].clear();
    animator->SetDataString(data);
    return animator;
}

void TDGAnimator::SetDataString(QStringView data)
{
    // Every field ends with ";"; a last one written without it still counts.
    auto parts = data.split(u';');
    if (parts.last().isEmpty())
        parts.removeLast();
    for (qsizetype i = 0; i < parts.size() && i < FieldCount; ++i)
        FFields[size_t(i)] = parts[i].toString();
}

QString TDGAnimator::GetDataString() const
{
    QString text;
    for (const QString& field : FFields)
        text += field + u';';
    return text;
}

}  // namespace kv
