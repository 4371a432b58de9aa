/*
 * Translates property names to numbers and back through one table, where a name's index plus one
 * is its number, which leaves 0 free to mean no such name. GetPropIndex searches the table for a
 * name, PropertyName indexes it by number, and AddPropertyName puts both into a list entry. The
 * table is constant and nothing else is kept, so calls may come in any order. A new name goes at
 * the end, together with a higher PropertyNameCount: too many names for the count do not compile,
 * but too few do, and leave empty views in the last places.
 */
#include "scene/object/property_names.h"

#include "graphics/text/case_fold.h"
#include "graphics/text/data_string_list.h"

#include <array>

namespace kv {
namespace {

// Property numbers are positions in this table, and every object kind,
// stored script and animation refers to them by number: never reorder it.
// Views, so that a lookup, made for every member a script is parsed with,
// does not measure each name again.
constexpr std::array<QStringView, PropertyNameCount> PropertyNames = {
    u"Info", u"Level", u"Collision", u"Active", u"XPos", u"YPos", u"Width", u"Height", u"Visible",
    u"OriginX", u"OriginY", u"FlipX", u"FlipY", u"Opacity", u"CanFloat", u"Sensitive", u"FromX", u"FromY",
    u"DX", u"DY", u"RegionLeft", u"RegionTop", u"RegionRight", u"RegionBottom", u"Flip", u"EnableFlipX",
    u"EnableFlipY", u"Return", u"Random", u"Speed", u"AngleIncrease", u"LineIncreasement", u"MaxPoint",
    u"DAngle", u"OriginScaleX", u"OriginScaleY", u"MaxScaleX", u"MaxScaleY", u"DScaleX", u"DScaleY",
    u"ToX", u"ToY", u"MaxFrames", u"PlayFrom", u"PlayTo", u"Increasement", u"MoveReturn", u"LoopCount",
    u"AutoDie", u"ScaleFrom", u"ScaleTo", u"Scale", u"Rebirth", u"MinIndex", u"MaxIndex", u"CurrentIndex",
    u"MinScale", u"MaxScale", u"CurrentScale", u"Reverse", u"MinMerge", u"MaxMerge", u"Frames",
    u"UpDownStyle", u"Downed", u"GroupID", u"NormalStart", u"NormalEnd", u"HotStart", u"HotEnd",
    u"PressedStart", u"PressedEnd", u"Recycled", u"LinkWith", u"SyncNormal", u"SyncHot", u"SyncPressed",
    u"@Value1", u"@Value2", u"@Value3", u"@EventValue1", u"Tag", u"Pose", u"Boundary", u"@Object",
    u"ForcePlay", u"PoseIndex", u"Fast", u"@EventValue2", u"Maximum", u"Interval", u"FontName", u"Bold",
    u"Italic", u"Underline", u"Size", u"Value", u"UseDibFont", u"UseValue", u"MousePressed", u"MouseIn",
    u"Position", u"Max", u"EnableIdle", u"EnableGoing", u"EnableGuide", u"IdleInterval", u"GuideInterval",
    u"LeftBound", u"RightBound", u"RepeatTime", u"Speaking", u"Equal", u"Char", u"Data",
    u"EnableClickEvent", u"EnableCollideEvent", u"EnableEndEvent", u"FX", u"FY", u"DibID", u"Clickable",
    u"Identifier", u"Event", u"Angle", u"@Hour", u"@Minute", u"@Second", u"@Milisecond", u"Frame", u"Text",
    u"Container", u"HotData", u"Parent", u"Name", u"Color", u"FontColor", u"OutlineColor", u"ShadowColor",
    u"BorderColor", u"BorderSize", u"Alignment", u"OneChar", u"UpperCase", u"CaseSensitive",
    u"IgnoreSigns", u"English", u"@EventString", u"@ODFField", u"Recno", u"Reccount", u"ODFPath",
    u"Filename", u"IndexPath", u"IndexFilename", u"@DataPath", u"Store1", u"Store2", u"@PositionX",
    u"@PositionY", u"OnGround", u"@CharPath", u"@ScenePath", u"NewItem", u"ItemIndex", u"@CurrentX",
    u"@CurrentY", u"ItemData", u"Count", u"TextWidth", u"TextHeight", u"EnableRegion", u"EnableEnterKey",
    u"ReadOnly", u"ShowHighlight", u"Pausing", u"Sounding", u"@Result", u"Shadow", u"Outline", u"Path",
    u"@ThisIsSubScene", u"IsInView", u"Repeat", u"Deleted", u"@ViewWidth", u"@ViewHeight", u"@EnableSizeX",
    u"@EnableSizeY", u"AddPose", u"RelativePos", u"CenterPos", u"Turbulence", u"Min", u"Row", u"Column",
    u"Fill", u"ShowHottrack", u"HotCursor", u"Style", u"ShowCurrent", u"SelData", u"HottrackColor",
    u"ValidChars", u"NumberInput", u"DecimalSepChar", u"BlinkColor", u"Gravity", u"TopIndex",
    u"IgnoreClick", u"EnableTracking", u"Locked", u"Orientation", u"MinAngle", u"MaxAngle", u"ScaleX",
    u"ScaleY", u"Rocking", u"PathMoving", u"ColCount", u"RowCount", u"@DecimalChar", u"EnableRotate",
    u"Tracking", u"Length", u"HorizonAlign", u"VerticalAlign", u"Thickness", u"HasShading", u"Located",
    u"NotReturn", u"Guides", u"LifeTime", u"Faded", u"LineBlink", u"UpButtonID", u"DownButtonID",
    u"BoxButtonID", u"AffectObject", u"Scrollbar", u"SelFontColor", u"HighlightColor", u"Indent",
    u"ShowNumber", u"NumberColor", u"ShowLines", u"Special", u"AutoHeight", u"ItemHeight", u"Kerning",
    u"Step", u"GoLeftPose", u"GoRightPose", u"SpeakingPose", u"BoxColor", u"SmallStyle", u"EnableUpdate",
    u"MinimumHeight", u"ColWidth", u"ColSpacing", u"ColLines", u"HighNumColor", u"LineColor",
    u"AutoNumber", u"HideScrollbar", u"FrameRegion", u"DataText", u"ViewMode", u"UseTemplate",
    u"TemplateFile", u"Skew", u"SkewDistance", u"ODF", u"Fieldname", u"PageCount", u"PageIndex",
    u"SelectionColor", u"HighlightStart", u"HighlightEnd", u"NormalColor", u"AnswerColor", u"WrongColor",
    u"ConnectColor", u"DrawDots", u"DotColor", u"CheckMode", u"AutoShuffle", u"ExerciseStyle",
    u"LabelColor", u"TitleColor", u"ExplainColor", u"StartNumber", u"UseFormatText", u"NumberWidth",
    u"Choosen", u"BoxSize", u"Spacing", u"ThreeStates", u"HeaderFontname", u"HeaderFontSize",
    u"HeaderFontBold", u"HeaderColor", u"HeaderTextColor", u"ShowText", u"ButtonColor", u"ButtonOutline",
    u"ClickedText", u"FixLeft", u"FixRight", u"Document", u"Multiple", u"Status", u"Index", u"ResultMark",
    u"ButtonsNeeded", u"CanAnswer", u"CanHint", u"CanDone", u"Doing", u"HelpText", u"SoundPos",
    u"AutoArrange", u"MinDocHeight", u"MaxDocHeight", u"Answer", u"Question", u"Picture", u"HelpTextField",
    u"AddExercises", u"IsEmpty", u"UseImages", u"ImageList", u"Duration", u"Property", u"AutoReverse",
    u"Inverse", u"Loop", u"StartValue", u"StopValue", u"StartFromCurrent", u"AnimationType",
    u"Interpolation", u"URL", u"Success", u"SaveToFile", u"CheckOnline", u"Sparkle", u"FrameDelay",
    u"DragLeft", u"DragTop", u"DragRight", u"DragBottom", u"AutoMoveFront", u"UseAsBitmap", u"CenterX",
    u"CenterY", u"AutoMove", u"AutoRotate", u"StandFrames", u"Frequency", u"Amplify", u"PathPointCount",
    u"PathIndex", u"Moving", u"Proportional", u"FillPassed", u"PassedColor", u"VariousOpacity",
    u"VariousSpeed", u"Perspective", u"NearEnd", u"StartEmpty", u"Playing", u"Ready", u"AlphaSensitive",
    u"AutoSize", u"WrapText", u"TagFloat", u"UseSystem", u"AbsX", u"AbsY", u"MColor", u"NColor",
    u"MSelColor", u"NSelColor", u"@BoundLeft", u"@BoundTop", u"@BoundRight", u"@BoundBottom",
    u"ItemIndent", u"DocumentHeight", u"@IsPhone", u"PreloadGestures", u"IconID", u"TrailIconID",
    u"ItemIcon", u"ItemTrailIcon", u"ItemTag", u"@Testing", u"AutoCenter", u"Leading", u"NegCollide",
    u"CollidedObj", u"AbsVisible", u"MergeRequest", u"ScaleParagraph", u"Zoom", u"GetObjX", u"GetObjY",
    u"ItemEnable", u"TransChilds", u"@SceneWidth", u"@SceneHeight", u"Bouncing", u"MoveByFrame",
    u"AutoScale", u"OwnTransform", u"ShadowOffset", u"ShadowOpacity", u"Language", u"SourceFrame",
    u"MarginLeft", u"MarginTop", u"MarginRight", u"MarginBottom", u"AutoDragDrop", u"FloatID", u"DragOrgX",
    u"DragOrgY", u"ContainerName", u"DropName", u"SepChar", u"Expression", u"BottomSpace", u"TopSpace",
    u"UseFraction", u"LineWidth", u"TagString", u"SoundName", u"@Designing", u"RoundSize", u"LeftTop",
    u"RightTop", u"LeftBottom", u"RightBottom",
};

}  // namespace

// Walks the table from the front and answers the first name that matches, so if a name stood there
// twice the lower number would win. The names stand in number order, not alphabetically, so a
// binary search would not work on this table. An unknown name costs a comparison with all 445
// entries.
int GetPropIndex(QStringView name)
{
    for (int i = 0; i < PropertyNameCount; ++i) {
        // XPos stands at index 4 and so has number 5. The @ is part of a name: @value1 gives 78,
        // while Value1 without it is not found.
        if (SameAsciiCaseBlind(name, PropertyNames[size_t(i)]))
            return i + 1;
    }
    // No property has number 0, so a caller can test the result as a truth value; PropertyName
    // turns 0 into an empty string.
    return 0;
}

// The reverse of GetPropIndex, giving the name in the table's own spelling: a script's xpos
// becomes 5, and 5 becomes XPos.
QString PropertyName(int number)
{
    // The check has to come before the table access: number 0 would give index -1, which the cast
    // to size_t turns into a huge index, and 446 would read one place past the last entry at index
    // 444.
    if (number < 1 || number > PropertyNameCount)
        return {};
    // Number 1 is index 0, Info, and number 445 is index 444, RightBottom. toString copies the
    // characters, so the result is a string of its own and not a view of the table.
    return PropertyNames[size_t(number - 1)].toString();
}

// The number goes along as the entry's datum, so that an entry can be traced to its property
// without searching for the name again.
void AddPropertyName(TDataStringList& list, int number)
{
    // The number is not checked here: outside 1 to 445 PropertyName answers an empty string, and
    // AddData is still called, with no name but with that number.
    list.AddData(PropertyName(number), number);
}

}  // namespace kv
