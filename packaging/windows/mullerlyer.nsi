; The Windows installer: the programs and documents of the zip, installed either for the
; current user without administrator rights (the default) or, with /AllUsers or the choice
; on its first page, for every account of the computer (Program Files, the common Start
; menu, HKLM; administrator rights). Each has Start-menu entries for the program and its
; guide and an uninstaller listed in Settings → Apps. /S installs (and uninstalls) silently.
; scripts/package-windows.sh runs makensis on it with VERSION, FILE_VERSION (four numbers),
; FILES (the macros InstallFiles and RemoveFiles) and OUTFILE defined.
Unicode true
; A 64-bit installer for 64-bit programs; it runs under a 64-bit-only wine as well.
Target amd64-unicode
ManifestDPIAware true
; Started as the invoking user, so that a per-user install is the user's own even when an
; administrator could elevate; an install for all users restarts it elevated (mode.nsh).
RequestExecutionLevel user
SetCompressor /SOLID lzma

!define APP_NAME "ミュラー・リヤー錯視の測定"
!define PUBLISHER "The Müller-Lyer experiment maintainers"
!define GUIDE_NAME "利用の手引き"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\mullerlyer"
!include "${FILES}"

Name "${APP_NAME}"
OutFile "${OUTFILE}"
; No InstallDir: the folder follows the chosen install (mode.nsh) unless /D= gives one.

VIProductVersion "${FILE_VERSION}"
VIFileVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${APP_NAME} ${VERSION} setup"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "MIT License, © 2026 ${PUBLISHER}"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "nsDialogs.nsh"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\mullerlyer.exe"
!insertmacro MUI_PAGE_WELCOME
Page custom ModePage ModePageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FinishPageShow
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The installer speaks the user's language where it is one of these, otherwise the first.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

!include "${__FILEDIR__}/mode.nsh"

Section
  !insertmacro InstallFiles
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The entries of an earlier version, which put the program alone at the top of the menu.
  Delete "$SMPROGRAMS\${APP_NAME}.lnk"
  CreateDirectory "$SMPROGRAMS\${APP_NAME}"
  ; Started from the Start menu, the program's folder is the user's Documents: a relative
  ; file name typed into the window is saved there, not among the program's files. For all
  ; users that is each user's own, which the shortcut names by the variable Windows expands
  ; when it starts the program ($DOCUMENTS would be the shared Public Documents).
  ${If} $AllUsers == 1
    StrCpy $OUTDIR "%USERPROFILE%\Documents"
  ${Else}
    SetOutPath "$DOCUMENTS"
  ${EndIf}
  CreateShortcut "$SMPROGRAMS\${APP_NAME}\${APP_NAME}.lnk" "$INSTDIR\mullerlyer.exe"
  SetOutPath "$INSTDIR\docs"
  CreateShortcut "$SMPROGRAMS\${APP_NAME}\${GUIDE_NAME}.lnk" "$INSTDIR\docs\guide.ja.html"

  ; SHCTX: HKCU for the current user, HKLM for all users (SetShellVarContext in mode.nsh).
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\mullerlyer.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Removes only what the installer put there, so a folder chosen by hand keeps the user's
; own files (and then stays). un.onInit (mode.nsh) has chosen the install this uninstaller
; belongs to: its menu, its key.
Section "Uninstall"
  Delete "$SMPROGRAMS\${APP_NAME}\${APP_NAME}.lnk"
  Delete "$SMPROGRAMS\${APP_NAME}\${GUIDE_NAME}.lnk"
  RMDir "$SMPROGRAMS\${APP_NAME}"
  Delete "$SMPROGRAMS\${APP_NAME}.lnk"
  !insertmacro RemoveFiles
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
