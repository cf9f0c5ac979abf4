; The Windows installer, made by Debian's makensis from ./windows/build:
;   makensis -DVERSION=1.0.0 -DGAME_DIR=build-win/game -DICON=... -DOUTFILE=... installer.nsi
; The game goes to Program Files with a Start-menu entry and an uninstaller. It leaves no save/
; folder beside the exe, so the game keeps progress in %APPDATA%\bangarotta\save\, which the
; uninstaller leaves alone.
; A 64-bit installer for the 64-bit game: it runs where the game runs, wine64 included.
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"

!define APP_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\bangarotta"
!define SHORTCUT "$SMPROGRAMS\バンガロッタ.lnk"

Name "バンガロッタ ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\bangarotta"
InstallDirRegKey HKLM "${APP_KEY}" "InstallLocation"
RequestExecutionLevel admin
ManifestDPIAware true

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\bangarotta.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "bangarotta"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "Bangarotta installer"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "the bangarotta developers"

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "bangarotta"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${GAME_DIR}/bangarotta.exe"
  File "${GAME_DIR}/README.txt"
  File /r "${GAME_DIR}/dat"
  File /r "${GAME_DIR}/image"
  File /r "${GAME_DIR}/sound"
  File /r "${GAME_DIR}/fonts"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "${SHORTCUT}" "$INSTDIR\bangarotta.exe" "" "$INSTDIR\bangarotta.exe" 0
  WriteRegStr HKLM "${APP_KEY}" "DisplayName" "バンガロッタ (bangarotta)"
  WriteRegStr HKLM "${APP_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${APP_KEY}" "Publisher" "bangarotta"
  WriteRegStr HKLM "${APP_KEY}" "DisplayIcon" "$INSTDIR\bangarotta.exe,0"
  WriteRegStr HKLM "${APP_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${APP_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${APP_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${APP_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${APP_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there: the folder may have been chosen by hand and hold more.
; The player's progress in %APPDATA% is theirs and stays.
Section "Uninstall"
  SetShellVarContext all
  Delete "${SHORTCUT}"
  Delete "$INSTDIR\bangarotta.exe"
  Delete "$INSTDIR\README.txt"
  RMDir /r "$INSTDIR\dat"
  RMDir /r "$INSTDIR\image"
  RMDir /r "$INSTDIR\sound"
  RMDir /r "$INSTDIR\fonts"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${APP_KEY}"
SectionEnd
