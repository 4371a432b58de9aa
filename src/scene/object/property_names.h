#pragma once

#include <QString>
#include <QStringView>

namespace kv {

class TDataStringList;

// Scripts, formulas and animations name object properties, and a few values
// of the scene (the names beginning with "@"), by name; each name is turned
// into its number once, and from then on the property is read and written by
// number. A property's number is the 1-based position of its name here.
constexpr int PropertyNameCount = 445;

// The number of the name, ASCII case ignored ("xpos" is 5); 0 for a name
// that is not in the table, which no object answers.
int GetPropIndex(QStringView name);
// The name of a number, "" outside 1..PropertyNameCount.
QString PropertyName(int number);
// Appends the name of number to the list with the number as its datum, as
// the kinds list the properties they offer to scripts.
void AddPropertyName(TDataStringList& list, int number);

// The numbers the scene-object base and the scripts refer to by name.
enum TPropertyNumber : int {
    pnInfo = 1, pnLevel = 2, pnCollision = 3, pnActive = 4, pnXPos = 5, pnYPos = 6, pnWidth = 7,
    pnHeight = 8, pnVisible = 9, pnOriginX = 10, pnOriginY = 11, pnFlipX = 12, pnFlipY = 13,
    pnOpacity = 14, pnCanFloat = 15, pnSensitive = 16,
    pnValue1 = 78, pnValue2 = 79, pnValue3 = 80, pnEventValue1 = 81, pnTag = 82, pnObject = 85,
    pnEventValue2 = 89, pnMousePressed = 100, pnMouseIn = 101,
    pnEnableClickEvent = 116, pnEnableCollideEvent = 117, pnEnableEndEvent = 118, pnFX = 119, pnFY = 120,
    pnDibID = 121, pnAngle = 125, pnHour = 126, pnMinute = 127, pnSecond = 128, pnMilisecond = 129,
    pnContainer = 132, pnParent = 134, pnName = 135,
    pnEventString = 148, pnODFField = 149, pnDataPath = 156, pnStore1 = 157, pnStore2 = 158,
    pnPositionX = 159, pnPositionY = 160, pnCharPath = 162, pnScenePath = 163, pnCurrentX = 166,
    pnCurrentY = 167, pnSounding = 177, pnResult = 178, pnThisIsSubScene = 182, pnIsInView = 183,
    pnViewWidth = 186, pnViewHeight = 187, pnEnableSizeX = 188, pnEnableSizeY = 189,
    pnShowHottrack = 198, pnHotCursor = 199, pnStyle = 200, pnHottrackColor = 203, pnBlinkColor = 207,
    pnIgnoreClick = 210, pnLocked = 212, pnScaleX = 216, pnScaleY = 217, pnPathMoving = 219,
    pnDecimalChar = 222, pnDragLeft = 349, pnDragTop = 350, pnDragRight = 351, pnDragBottom = 352,
    pnAutoMoveFront = 353, pnCenterX = 355, pnCenterY = 356, pnPathPointCount = 362, pnPathIndex = 363,
    pnTagFloat = 378, pnAbsX = 380, pnAbsY = 381, pnBoundLeft = 386, pnBoundTop = 387, pnBoundRight = 388,
    pnBoundBottom = 389, pnIsPhone = 392, pnTesting = 399, pnNegCollide = 402, pnCollidedObj = 403,
    pnAbsVisible = 404, pnSceneWidth = 412, pnSceneHeight = 413, pnOwnTransform = 417,
    pnAutoDragDrop = 426, pnFloatID = 427, pnDragOrgX = 428, pnDragOrgY = 429, pnContainerName = 430,
    pnDropName = 431, pnTagString = 438, pnDesigning = 440,
};

}  // namespace kv
