#pragma once

// Settings that the models of several exercise kinds keep under the same
// getters and setters, each listed once for them all, in the order the
// kinds store them.
#include "graphics/draw/colors.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"

#include <cstdint>

namespace kv {

// The form of a whole-number setting behind a getter and a setter, read as
// otherwise when its text does not read.
template <int32_t Otherwise> void WholeNumberForm(TPropTextIo& io, TPropKey key, int32_t& copy)
{
    io.Int(key, copy, Otherwise);
}

// "NumberColor", then "LineColor".
template <typename Model> void NumberAndLineColorProps(TPropTextIo& io, Model& m)
{
    io.Accessed(
        {u"NumberColor", pnNumberColor}, [&m] { return m.NumberColor(); },
        [&m](TColor value) { m.SetNumberColor(value); }, &TPropTextIo::Color);
    io.Accessed(
        {u"LineColor", pnLineColor}, [&m] { return m.LineColor(); }, [&m](TColor value) { m.SetLineColor(value); },
        &TPropTextIo::Color);
}

// "ShowLines", then "HighColor".
template <typename Model> void ShowLinesAndHighlightProps(TPropTextIo& io, Model& m)
{
    io.Accessed(
        {u"ShowLines", pnShowLines}, [&m] { return m.DisplayLine(); },
        [&m](bool value) { m.SetDisplayLine(value); }, &TPropTextIo::Bool);
    io.Color({u"HighColor", pnHighlightColor}, m.HighlightColor);
}

// "Spacing", the distance between items.
template <typename Model> void ItemDistanceProp(TPropTextIo& io, Model& m)
{
    io.Accessed(
        {u"Spacing", pnSpacing}, [&m] { return m.ItemDistance(); },
        [&m](int32_t value) { m.SetItemDistance(value); }, WholeNumberForm<0>);
}

}  // namespace kv
