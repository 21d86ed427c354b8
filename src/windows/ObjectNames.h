// ObjectNames: the Qt object names of the program's windows and controls.
//
// The names are the ones the windows were first laid out with: windows begin
// with "frm", command buttons with "cmd", the chooser's lists and the "Error!"
// window's controls keep numbered defaults (Drive1, Dir1, File1, Label1,
// Label2, Command1), the result window's controls a prefix for their kind.
// They stay as they are because the tests and the screenshot program find
// the controls by them; the code holds each control in a member named for
// what it does, and uses these names only to label the controls.
#pragma once

namespace tarnwick::gui::names {

// Main window
inline constexpr const char* kMainWindow = "frmMain";
inline constexpr const char* kCalculateButton = "cmdGo";
inline constexpr const char* kShowResultButton = "cmdResult";
inline constexpr const char* kWorkingWindow = "frmWorking";

// Inventory chooser
inline constexpr const char* kChooser = "frmChooseInventory";
inline constexpr const char* kDriveList = "Drive1";
inline constexpr const char* kFolderList = "Dir1";
inline constexpr const char* kFileList = "File1";
inline constexpr const char* kOpenButton = "cmdOpen";
inline constexpr const char* kExitButton = "cmdExit";

// "Error!" window
inline constexpr const char* kErrorWindow = "frmErrorMessage";
inline constexpr const char* kExplanationLabel = "Label1";
inline constexpr const char* kSymbolLabel = "Label2";
inline constexpr const char* kOkButton = "Command1";

// Result window
inline constexpr const char* kResultWindow = "frmResult";
inline constexpr const char* kHeatMap = "picHeatMap";
inline constexpr const char* kGroupedCheck = "chkGrouped";
inline constexpr const char* kSavePngButton = "cmdSavePng";
inline constexpr const char* kPngWidth = "spnPngWidth";
inline constexpr const char* kSaveSvgButton = "cmdSaveSvg";
inline constexpr const char* kSaveTableButton = "cmdSaveTable";
// Its menu's entries: the prefix, then the export's extension ("actSave.csv").
inline constexpr const char* kSaveExportPrefix = "actSave";
inline constexpr const char* kPairLine = "lblPair";
inline constexpr const char* kBundleLine = "lblBundles";
inline constexpr const char* kSaveDialog = "dlgSave";
// Beside the map: the class browser and the look-up, a tab each.
inline constexpr const char* kSideTabs = "tabSide";

// Class browser, in the result window
inline constexpr const char* kFirstPhoneChoice = "cboPhone1";
inline constexpr const char* kSecondPhoneChoice = "cboPhone2";
inline constexpr const char* kBothOption = "optBoth";
inline constexpr const char* kExactlyOneOption = "optOne";
inline constexpr const char* kNeitherOption = "optNeither";
inline constexpr const char* kClassList = "lstClasses";
inline constexpr const char* kShownCount = "lblShown";

// Natural-class look-up, in the result window
inline constexpr const char* kLookUp = "fraLookUp";
inline constexpr const char* kPhonesTyped = "txtPhones";
inline constexpr const char* kPhonePicker = "lstPhones";
inline constexpr const char* kClearPhonesButton = "cmdClearPhones";
inline constexpr const char* kPhoneAnswer = "lblPhoneAnswer";
inline constexpr const char* kValuesTyped = "txtValues";
inline constexpr const char* kValuePicker = "lstValues";
inline constexpr const char* kClearValuesButton = "cmdClearValues";
inline constexpr const char* kValueAnswer = "lblValueAnswer";

} // namespace tarnwick::gui::names
