; The Windows installer, made by Debian's makensis from ./windows/build:
;   makensis -DVERSION=1.0.0 -DGAME_FILES=build-win/installer/files.nsh -DICON=... -DOUTFILE=...
;     installer.nsi
; GAME_FILES, written by windows/installer_files.sh from the staged game folder, holds the lines
; that install each of the game's files and the uninstaller's that remove exactly those.
; The game goes to Program Files with a Start-menu entry and an uninstaller. It leaves no save/
; folder beside the exe, so the game keeps progress in %APPDATA%\bangarotta\save\, which the
; uninstaller leaves alone.
; The installer speaks the language Windows is in, Japanese or English, and English for every
; other: NSIS takes the language of the user's interface when the installer has it, else the
; first one given. Its title, the Start-menu entries and the Apps list name the game in that
; language; a second Start-menu entry plays the game in the other language.
; A 64-bit installer for the 64-bit game: it runs where the game runs, wine64 included.
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "${GAME_FILES}"

!define APP_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\bangarotta"
; Both languages' entries, for the uninstaller, which may run in another language than the
; install did.
!define SHORTCUT_JA "$SMPROGRAMS\バンガロッタ.lnk"
!define OTHER_SHORTCUT_JA "$SMPROGRAMS\バンガロッタ (英語で遊ぶ).lnk"
!define SHORTCUT_EN "$SMPROGRAMS\Bangarotta.lnk"
!define OTHER_SHORTCUT_EN "$SMPROGRAMS\Bangarotta (in Japanese).lnk"

Name "$(GAME_NAME) ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\bangarotta"
InstallDirRegKey HKLM "${APP_KEY}" "InstallLocation"
RequestExecutionLevel admin
ManifestDPIAware true

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartGameAsPlayer
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; English first: the language of a Windows in neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

LangString GAME_NAME ${LANG_ENGLISH} "Bangarotta"
LangString GAME_NAME ${LANG_JAPANESE} "バンガロッタ"
LangString SHORTCUT ${LANG_ENGLISH} "${SHORTCUT_EN}"
LangString SHORTCUT ${LANG_JAPANESE} "${SHORTCUT_JA}"
LangString OTHER_SHORTCUT ${LANG_ENGLISH} "${OTHER_SHORTCUT_EN}"
LangString OTHER_SHORTCUT ${LANG_JAPANESE} "${OTHER_SHORTCUT_JA}"
; The other language's option for the second entry.
LangString OTHER_LANGUAGE ${LANG_ENGLISH} "ja"
LangString OTHER_LANGUAGE ${LANG_JAPANESE} "en"
LangString PUBLISHER ${LANG_ENGLISH} "The Bangarotta developers"
LangString PUBLISHER ${LANG_JAPANESE} "バンガロッタの開発者"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "Bangarotta"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "Bangarotta installer"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "The Bangarotta developers"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductName" "バンガロッタ"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileDescription" "バンガロッタのインストーラー"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "LegalCopyright" "バンガロッタの開発者"

; Sets $0 to 1 when $INSTDIR holds anything, to 0 when it is empty or not there yet.
Function FolderHoldsFiles
  StrCpy $0 0
  FindFirst $1 $2 "$INSTDIR\*"
  ${DoUntil} $2 == ""
    ${If} $2 != "."
    ${AndIf} $2 != ".."
      StrCpy $0 1
      ${Break}
    ${EndIf}
    FindNext $1 $2
  ${Loop}
  FindClose $1
FunctionEnd

; A folder that already holds other things, Documents or a games folder, gets the game in a
; bangarotta folder of its own inside it, which the uninstaller can take away whole. A folder the
; game was installed in before is installed over. (NSIS itself refuses a drive's root and takes
; the trailing backslash off the folder.) Called as the install starts, for the folder page's
; choice and a silent install's /D alike: NSIS reads the page's text back into $INSTDIR after the
; page's leave function, so a change made there would be lost.
Function InstallInOwnFolder
  ${If} ${FileExists} "$INSTDIR\bangarotta.exe"
  ${AndIf} ${FileExists} "$INSTDIR\uninstall.exe"
    Return
  ${EndIf}
  Call FolderHoldsFiles
  ${If} $0 == 1
    StrCpy $INSTDIR "$INSTDIR\bangarotta"
  ${EndIf}
FunctionEnd

; The installer runs elevated, perhaps as an administrator who approved it for the player: a
; game started from here would run with that token and keep its progress in that account's
; %APPDATA%. An explorer started from here hands the file to the signed-in player's own shell,
; which starts it as the player, unelevated.
Function StartGameAsPlayer
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\bangarotta.exe"'
FunctionEnd

Function .onInit
  SetRegView 64
FunctionEnd

; The entries of either language, whichever the game was installed in.
!macro REMOVE_SHORTCUTS
  Delete "${SHORTCUT_JA}"
  Delete "${OTHER_SHORTCUT_JA}"
  Delete "${SHORTCUT_EN}"
  Delete "${OTHER_SHORTCUT_EN}"
!macroend
Function RemoveShortcuts
  !insertmacro REMOVE_SHORTCUTS
FunctionEnd
Function un.RemoveShortcuts
  !insertmacro REMOVE_SHORTCUTS
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "bangarotta"
  SetShellVarContext all
  Call InstallInOwnFolder
  !insertmacro INSTALL_GAME_FILES
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; Installed again in another language, the entries of the first stay no longer.
  Call RemoveShortcuts
  CreateShortCut "$(SHORTCUT)" "$INSTDIR\bangarotta.exe" "" "$INSTDIR\bangarotta.exe" 0
  CreateShortCut "$(OTHER_SHORTCUT)" "$INSTDIR\bangarotta.exe" "--lang $(OTHER_LANGUAGE)" \
    "$INSTDIR\bangarotta.exe" 0
  WriteRegStr HKLM "${APP_KEY}" "DisplayName" "$(GAME_NAME)"
  WriteRegStr HKLM "${APP_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${APP_KEY}" "Publisher" "$(PUBLISHER)"
  WriteRegStr HKLM "${APP_KEY}" "DisplayIcon" "$INSTDIR\bangarotta.exe,0"
  WriteRegStr HKLM "${APP_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${APP_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${APP_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${APP_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${APP_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there, file by file, and the folders it made once they are empty:
; anything the player keeps in the game's folder stays. The player's progress in %APPDATA% is
; theirs and stays too.
Section "Uninstall"
  SetShellVarContext all
  Call un.RemoveShortcuts
  !insertmacro REMOVE_GAME_FILES
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${APP_KEY}"
SectionEnd
