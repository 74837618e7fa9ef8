// SETUP, the Setup dialog: the form with the two name boxes and the buttons
// OK, Cancel, Map Edit, Player Edit and Unit Edit, and its event procedures.
#pragma once

#include <string_view>

namespace qzedit {

// The form's Tag after Cancel.
constexpr std::string_view kAbortTag = "ABORT";

// Creates the form in its initial state: empty boxes, empty Tag.
void LoadSetupForm();
void UnloadSetupForm();
// Puts the names of SysopRecord into the boxes, without trailing spaces.
void SetSetupNames();
// Shows the form modally until OK or Cancel hides it; each Map Edit in
// between visits the map editor and shows the form again, created anew.
void ShowSetupModally();

// Event procedures.
void OkBtn_Click();
void CancelBtn_Click();
void SysOpName_LostFocus();
void BBSName_LostFocus();
void MapEdit_Click();
void PlayerEdit_Click();

// The number of a Player Edit answer: the value of its leading numeric part
// (0 when there is none), to the nearest whole number, ties to even.
double GameNumber(std::string_view answer);

}  // namespace qzedit
