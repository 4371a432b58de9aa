// The property animations an object owns, and what scripts and formulas
// reach of them by name.
#include "scene/object/dg_obj_base.h"

#include "scene/object/animator.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/scene_services.h"

namespace kv {

// An index outside the list gives null instead of failing, so scripts can ask for any number. The
// list keeps ownership: the pointer is good only until that animator is removed.
TDGAnimator* TDGObjBase::GetAnimations(int index) const
{
    return index >= 0 && index < AnimationsCount() ? FAnimations[size_t(index)].get() : nullptr;
}

namespace {

// Hooks the animator up before the list takes it, so its end is reported from the first run on.
// The returned pointer survives growth of the vector, because only the unique_ptr moves and not
// the animator.
TDGAnimator* Adopted(std::vector<std::unique_ptr<TDGAnimator>>& list, std::unique_ptr<TDGAnimator> animator,
                     TDGObjBase& owner)
{
    // The owner is captured by reference, which holds because both callers pass the owner's own
    // list. An animator moved to another object's list would still report to the old owner.
    animator->OnFinish = [&owner](TDGAnimator& sender) { owner.AnimationFinished(sender); };
    list.push_back(std::move(animator));
    return list.back().get();
}

}  // namespace

TDGAnimator* TDGObjBase::AddAnimation()
{
    return Adopted(FAnimations, std::make_unique<TDGAnimator>(this), *this);
}

// The result says only that an animator was appended; it is no verdict on the text.
bool TDGObjBase::AddAnimationFromText(QStringView data)
{
    Adopted(FAnimations, TDGAnimator::CreateFromDataText(this, data), *this);
    return true;
}

// Each animator is rebuilt from its text with this object as owner, so no state is shared with the
// source. Animators already here stay, and the copies go behind them.
void TDGObjBase::CopyAnimationsFrom(const TDGObjBase& source)
{
    const bool start = FParent && !FParent->Designing();
    for (const auto& animator : source.FAnimations) {
        AddAnimationFromText(animator->GetDataString());
        if (start)
            FAnimations.back()->BeforePlay();
    }
}

// Rewrites the animator in place: its index, its finish hook and pointers to it stay valid, which
// removing and adding again would break.
bool TDGObjBase::ResetAnimationFromText(QStringView name, QStringView data)
{
    TDGAnimator* animator = AnimationOfName(name);
    if (animator)
        animator->SetDataString(data);
    return animator != nullptr;
}

// The first match in list order wins, so a later animator with the same name can't be reached by
// name.
TDGAnimator* TDGObjBase::AnimationOfName(QStringView name) const
{
    for (const auto& animator : FAnimations) {
        if (SameName(animator->AnimationName(), name))
            return animator.get();
    }
    return nullptr;
}

void TDGObjBase::RemoveAnimation(int index)
{
    // Erasing destroys the animator and moves the later ones down by one: after removing index 1,
    // the former index 2 answers to 1.
    if (index >= 0 && index < AnimationsCount())
        FAnimations.erase(FAnimations.begin() + index);
}

void TDGObjBase::ClearAnimations()
{
    FAnimations.clear();
}

void TDGObjBase::AutoAnimations()
{
    // By index: an animator's end script may add animators to the list.
    for (size_t i = 0; i < FAnimations.size(); ++i)
        FAnimations[i]->Action();
}

// An empty name switches all animators; a name that matches none changes nothing.
void TDGObjBase::TurnAnimation(QStringView name, bool on)
{
    if (!name.isEmpty()) {
        if (TDGAnimator* animator = AnimationOfName(name))
            animator->SetActive(on);
        return;
    }
    for (size_t i = 0; i < FAnimations.size(); ++i)
        FAnimations[i]->SetActive(on);
}

bool TDGObjBase::SetAnimationValue(QStringView name, QStringView valueName, double value)
{
    if (!name.isEmpty()) {
        TDGAnimator* animator = AnimationOfName(name);
        return animator && animator->SetValueString(valueName, value);
    }
    bool result = false;
    for (const auto& animator : FAnimations)
        result = animator->SetValueString(valueName, value);
    return result;
}

// Reading needs one particular animator, so here an empty name gives -1 and doesn't stand for all
// of them as it does when setting.
float TDGObjBase::GetAnimationValue(QStringView name, QStringView valueName) const
{
    const TDGAnimator* animator = name.isEmpty() ? nullptr : AnimationOfName(name);
    return animator ? animator->GetValueString(valueName) : -1.0f;
}

QString TDGObjBase::AnimationsToText() const
{
    TPropTextWriter text;
    for (const auto& animator : FAnimations)
        text.Line(u"Animation", animator->GetDataString());
    return text.Result();
}

}  // namespace kv
