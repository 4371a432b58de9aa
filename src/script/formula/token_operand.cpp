// Name operands: binding them to the scene, and reading them.

#include "script/formula/formula.h"

#include "graphics/text/case_fold.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/property_names.h"
#include "script/formula/formula_host.h"
#include "script/variables/variable_item.h"

namespace kv {
namespace {

// The "@" values of the scene, read whatever the operand's object; false for
// any other number.
bool ReadSceneValue(TFormulaHost& scene, int number, TDGObjBase* object, const QString& field, double& value,
                    QString& st, TValueKind& kind)
{
    // Set before the switch, so the numeric cases need only fill value.
    kind = vkNumber;
    switch (number) {
    case pnValue1:
    case pnValue2:
    case pnValue3:
    case pnEventValue1:
    case pnEventValue2:
    case pnPositionX:
    case pnPositionY:
    case pnCurrentX:
    case pnCurrentY:
    case pnThisIsSubScene:
    case pnViewWidth:
    case pnViewHeight:
    case pnEnableSizeX:
    case pnEnableSizeY:
    case pnBoundLeft:
    case pnBoundTop:
    case pnBoundRight:
    case pnBoundBottom:
    case pnIsPhone:
    case pnSceneWidth:
    case pnSceneHeight: value = scene.SceneNumber(TPropertyNumber(number)); return true;
    case pnHour:
    case pnMinute:
    case pnSecond:
    case pnMilisecond: {
        // The clock is read once per operand, so two time operands in one formula can fall on
        // either side of a minute change.
        const QTime now = scene.CurrentDateTime().time();
        value = number == pnHour ? now.hour()
            : number == pnMinute ? now.minute()
            : number == pnSecond ? now.second()
                                 : now.msec();
        return true;
    }
    case pnEventString:
    case pnDataPath:
    case pnCharPath:
    case pnScenePath:
        st = scene.SceneText(TPropertyNumber(number));
        kind = vkText;
        return true;
    case pnDecimalChar:
        st = scene.Locale().decimalPoint();
        kind = vkText;
        return true;
    case pnODFField: kind = scene.GetODFFieldInfo(object, field, value, st); return true;
    // Script commands give these their meaning; in a formula they are 0.
    case pnObject:
    // value and st are not written for these, so they keep what the caller put in them.
    case pnResult:
    case pnTesting:
    case pnDesigning: return true;
    default: return false;
    }
}

// The child is tested first because a group and a literal share the type ttNumber. RunsNoScript
// relies on this order: it follows ttkChildExpr for a Group without checking it.
TFoldWay FoldWayOf(const TToken& token)
{
    if (token.ttkChildExpr)
        return token.ttkType == ttNumber ? TFoldWay::Group : TFoldWay::General;
    if (token.ttkType == ttNumber)
        return TFoldWay::Literal;
    // "$a" is a Variable, but "$a.X" reads through the object that the variable holds and so stays
    // General.
    if (token.ttkType == ttName && token.ttkObjStyle == osVariable && !token.ttkHasMember)
        return TFoldWay::Variable;
    return TFoldWay::General;
}

}  // namespace

// Binds the token and then its children. It may run again, with another scene or none; without a
// scene, user functions and named objects are left unbound.
void TToken::Prepare(TFormulaHost* scene)
{
    if (ttkType == ttUserFunction || ttkType == ttUserFunctionArgs)
        ttkProc = scene && !ttkFieldname.isEmpty() ? scene->GetFunc(ttkFieldname) : nullptr;
    if (ttkType == ttName && !ttkString.isEmpty()) {
        // Everything an earlier binding set is cleared first, since the branches below each fill
        // only some of these fields.
        ttkObj.Reset();
        ttkFunction = 0;
        ttkFieldname.clear();
        ttkVariable.clear();
        FVariableLookup = {};
        ttkHasMember = false;
        if (ttkString.startsWith(u'@')) {
            ttkObjStyle = osSystem;
            // The whole text is looked up, "@" included, and is not split at a dot.
            ttkFunction = uint16_t(GetPropIndex(ttkString));
        } else {
            // Splits at the first dot only: "THIS.$Name" gives the designator THIS and the field
            // "Name", while "A.B.C" gives A and the member "B.C".
            const qsizetype dot = ttkString.indexOf(u'.');
            const QStringView designator = QStringView(ttkString).first(dot < 0 ? ttkString.size() : dot);
            if (SameAsciiCaseBlind(designator, u"THIS")) {
                ttkObjStyle = osThis;
            } else if (SameAsciiCaseBlind(designator, u"CURRENT")) {
                ttkObjStyle = osCurrent;
            } else if (designator.startsWith(u'$')) {
                ttkObjStyle = osVariable;
                ttkVariable = designator.toString();
            } else {
                // "NULL" names no object, so it reads as 0.
                ttkObjStyle = osNamed;
                ttkObj = scene && !designator.isEmpty() ? scene->GetObjectName(designator) : nullptr;
            }
            const QStringView member = dot < 0 ? QStringView() : QStringView(ttkString).sliced(dot + 1);
            // A trailing dot, as in "THIS.", leaves an empty member and reads as the object
            // itself.
            ttkHasMember = !member.isEmpty();
            if (member.startsWith(u'$')) {
                ttkFieldname = member.sliced(1).toString();
                ttkFunction = pnODFField;
            } else if (!member.isEmpty()) {
                ttkFunction = uint16_t(GetPropIndex(member));
            }
        }
    }
    if (ttkChildExpr)
        ttkChildExpr->Prepare(scene);
    // Comes last, because it depends on the style and the member flag set above.
    FFoldWay = FoldWayOf(*this);
}

// Picks the object from the style, then tries scene values, then the object itself or its
// property. obj is written here only when the operand is the object itself; otherwise only
// GetPropertyValue may set it.
TValueKind TToken::GetOperandValue(const TProccessInfo& info, double& value, QString& st, TDGObjBase*& obj) const
{
    TFormulaHost& scene = info.Animator;
    TValueKind kind = vkNumber;
    TDGObjBase* object = nullptr;
    switch (ttkObjStyle) {
    case osNamed: object = ttkObj.Get(); break;
    case osThis: object = info.AniObj; break;
    case osCurrent: object = scene.CurrentObj(); break;
    case osVariable:
        // A variable with a member: the member of the object it holds. A
        // variable that is not found reads 0, but with no variables at all
        // an "@" member still gives its scene value.
        if (info.VarList) {
            const TVariableItem* variable = FindVariable(info);
            if (!variable)
                return vkNumber;
            // This kind is the answer when the variable holds no object and the operand is no
            // scene value.
            kind = variable->VarType;
            object = variable->ObjValue.Get();
        }
        break;
    default: break;
    }
    TValueKind sceneKind;
    // Comes before the null check on object, because scene values need none; a "$" field also goes
    // this way, with object possibly null.
    if (ReadSceneValue(scene, ttkFunction, object, ttkFieldname, value, st, sceneKind))
        return sceneKind;
    // A member whose name gave number 0 reads as a number; without this test it would pass for the
    // bare object below.
    if (ttkHasMember && ttkFunction == 0)
        return vkNumber;
    if (!object)
        return kind;
    if (ttkFunction == 0) {
        obj = object;
        value = scene.ObjectIdentity(*object);
        return vkObject;
    }
    return scene.GetPropertyValue(*object, ttkFunction, value, st, obj);
}

}  // namespace kv
