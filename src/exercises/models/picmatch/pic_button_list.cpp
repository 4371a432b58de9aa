/*
 * Holds the buttons in drawing order and finds them by index, point or address. A failed IndexOf
 * gives −1, for which Get yields nullptr and Delete does nothing, so the calls chain without a
 * check between them.
 */
#include "exercises/models/picmatch/pic_button_list.h"

#include <algorithm>

namespace kv {

TExerPicMatchButton* TPicButtonList::Get(int index) const
{
    return index >= 0 && index < Count() ? FList[size_t(index)].get() : nullptr;
}

TExerPicMatchButton* TPicButtonList::FindAt(float x, float y) const
{
    // Searched from the back because the last button is drawn on top; a point on its transparent
    // pixel falls through to the button beneath.
    for (auto it = FList.rbegin(); it != FList.rend(); ++it) {
        if ((*it)->PtInButton(x, y))
            return it->get();
    }
    return nullptr;
}

TExerPicMatchButton& TPicButtonList::Add(std::unique_ptr<TExerPicMatchButton> button)
{
    button->SetWrongBitmap(FWrongBitmap);
    FList.push_back(std::move(button));
    return *FList.back();
}

void TPicButtonList::Delete(int index)
{
    if (Get(index))
        FList.erase(FList.begin() + index);
}

int TPicButtonList::IndexOf(const TExerPicMatchButton* button) const
{
    const auto it =
        std::find_if(FList.begin(), FList.end(), [button](const auto& b) { return b.get() == button; });
    return it == FList.end() ? -1 : int(it - FList.begin());
}

void TPicButtonList::SetWrongBitmap(const TDEXImage* mark)
{
    FWrongBitmap = mark;
    for (const auto& button : FList)
        button->SetWrongBitmap(mark);
}

}  // namespace kv
