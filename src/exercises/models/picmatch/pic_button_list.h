#pragma once

#include "exercises/models/picmatch/pic_match_button.h"

#include <memory>
#include <vector>

namespace kv {

// The buttons of a picture matcher or questioner, owned, in drawing order
// (the last on top).
class TPicButtonList {
public:
    int Count() const { return int(FList.size()); }
    bool Empty() const { return FList.empty(); }
    // nullptr outside the list.
    TExerPicMatchButton* Get(int index) const;
    // The topmost button at a content point.
    TExerPicMatchButton* FindAt(float x, float y) const;
    TExerPicMatchButton& Add(std::unique_ptr<TExerPicMatchButton> button);
    // Nothing outside the list.
    void Delete(int index);
    // −1 for a button of no list or of another.
    int IndexOf(const TExerPicMatchButton* button) const;
    void Clear() { FList.clear(); }
    // Given to every button, and to those added later.
    void SetWrongBitmap(const TDEXImage* mark);

    auto begin() const { return FList.begin(); }
    auto end() const { return FList.end(); }
    auto rbegin() const { return FList.rbegin(); }
    auto rend() const { return FList.rend(); }

private:
    std::vector<std::unique_ptr<TExerPicMatchButton>> FList;
    const TDEXImage* FWrongBitmap = nullptr;
};

}  // namespace kv
