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
    pnOpacity = 14,
    pnValue1 = 78, pnValue2 = 79, pnValue3 = 80, pnEventValue1 = 81, pnObject = 85, pnEventValue2 = 89,
    pnHour = 126, pnMinute = 127, pnSecond = 128, pnMilisecond = 129,
    pnEventString = 148, pnODFField = 149, pnDataPath = 156, pnPositionX = 159, pnPositionY = 160,
    pnCharPath = 162, pnScenePath = 163, pnCurrentX = 166, pnCurrentY = 167, pnResult = 178,
    pnThisIsSubScene = 182, pnViewWidth = 186, pnViewHeight = 187, pnEnableSizeX = 188,
    pnEnableSizeY = 189, pnDecimalChar = 222, pnBoundLeft = 386, pnBoundTop = 387, pnBoundRight = 388,
    pnBoundBottom = 389, pnIsPhone = 392, pnTesting = 399, pnSceneWidth = 412, pnSceneHeight = 413,
    pnDesigning = 440,
};

}  // namespace kv
