; Who the install is for: the current user (the default: the user's own AppData, Start
; menu and HKCU, no administrator rights) or all users (/AllUsers, or the choice on the
; installer's page: Program Files, the common Start menu and HKLM, administrator rights).
; /CurrentUser names the default on the command line; either skips the page. /D= still
; names the folder.
; The installer runs as the invoking user; an install for all users without administrator
; rights restarts it elevated (the UAC question) and this copy ends; silently (/S), where
; nobody could answer that question, it installs nothing and ends with 740
; (ERROR_ELEVATION_REQUIRED). The uninstaller finds which install it belongs to by the
; HKLM key's folder and removes that install's menu entries and key.

Var AllUsers      ; 1 for all users
Var ModeChosen    ; 1 when the command line named the install
Var FolderGiven   ; 1 when /D= named the folder
Var ModeCurrentRadio
Var ModeAllRadio

LangString ModeTitle ${LANG_ENGLISH} "Choose Users"
LangString ModeTitle ${LANG_JAPANESE} "インストールの対象"
LangString ModeSubtitle ${LANG_ENGLISH} "Install for your account only, or for every account of this computer."
LangString ModeSubtitle ${LANG_JAPANESE} "使っているユーザーだけか、このコンピューターのすべてのユーザーかを選んでください。"
; Alt+C and Alt+A choose, in either language.
LangString ModeCurrent ${LANG_ENGLISH} "Only for the &current user (no administrator rights needed)"
LangString ModeCurrent ${LANG_JAPANESE} "このユーザーだけ(&C)（管理者の権限は要りません）"
LangString ModeAll ${LANG_ENGLISH} "For &all users of this computer (needs administrator rights)"
LangString ModeAll ${LANG_JAPANESE} "このコンピューターのすべてのユーザー(&A)（管理者の権限が要ります）"
LangString ModeNotElevated ${LANG_ENGLISH} "Installing for all users needs administrator rights, which were not given. Choose $\"Only for me$\", or start the installer as an administrator."
LangString ModeNotElevated ${LANG_JAPANESE} "すべてのユーザーのためのインストールには管理者の権限が要りますが、得られませんでした。「このユーザーだけ」を選ぶか、インストーラーを管理者として実行してください。"
LangString UnNotElevated ${LANG_ENGLISH} "This copy was installed for all users: removing it needs administrator rights, which were not given."
LangString UnNotElevated ${LANG_JAPANESE} "このプログラムはすべてのユーザーのためにインストールされているので、削除には管理者の権限が要りますが、得られませんでした。"

; Pushes 1 where the process has administrator rights (elevated), else 0.
!macro IsAdministrator UN
  Function ${UN}IsAdministrator
    Push $0
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 == "Admin"
      StrCpy $0 1
    ${Else}
      StrCpy $0 0
    ${EndIf}
    Exch $0
  FunctionEnd
!macroend
!insertmacro IsAdministrator ""
!insertmacro IsAdministrator "un."

; The folder of the chosen install, unless /D= gave one: where that install already is,
; else the usual place.
!macro ModeFolder ROOT DEFAULT
  ${If} $FolderGiven == 0
    ReadRegStr $INSTDIR ${ROOT} "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $INSTDIR == ""
      StrCpy $INSTDIR "${DEFAULT}"
    ${EndIf}
  ${EndIf}
!macroend

Function UseCurrentUser
  StrCpy $AllUsers 0
  SetShellVarContext current
  !insertmacro ModeFolder HKCU "$LOCALAPPDATA\Programs\mullerlyer"
FunctionEnd

; Pushes 1 once installing for all users, 0 where the rights were refused (an elevated
; copy could not be started); with the rights missing and an elevated copy started, ends.
Function UseAllUsers
  Call IsAdministrator
  Pop $0
  ${If} $0 == 0
    ${If} ${Silent}
      SetErrorLevel 740
      Quit
    ${EndIf}
    ClearErrors
    ExecShell "runas" "$EXEPATH" "/AllUsers"
    ${If} ${Errors}
      MessageBox MB_ICONEXCLAMATION|MB_OK "$(ModeNotElevated)"
      Push 0
      Return
    ${EndIf}
    Quit
  ${EndIf}
  StrCpy $AllUsers 1
  SetShellVarContext all
  !insertmacro ModeFolder HKLM "$PROGRAMFILES64\mullerlyer"
  Push 1
FunctionEnd

Function .onInit
  StrCpy $FolderGiven 0
  ${If} $INSTDIR != ""
    StrCpy $FolderGiven 1
  ${EndIf}
  StrCpy $ModeChosen 0
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $R1
  ${IfNot} ${Errors}
    StrCpy $ModeChosen 1
    Call UseAllUsers
    Pop $0
    ${If} $0 == 0
      Quit
    ${EndIf}
    Return
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/CurrentUser" $R1
  ${IfNot} ${Errors}
    StrCpy $ModeChosen 1
  ${EndIf}
  Call UseCurrentUser
FunctionEnd

Function ModePage
  ${If} $ModeChosen == 1
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "$(ModeTitle)" "$(ModeSubtitle)"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateRadioButton} 0 0 100% 14u "$(ModeCurrent)"
  Pop $ModeCurrentRadio
  ${NSD_AddStyle} $ModeCurrentRadio ${WS_GROUP}
  ${NSD_CreateRadioButton} 0 18u 100% 14u "$(ModeAll)"
  Pop $ModeAllRadio
  ${If} $AllUsers == 1
    ${NSD_Check} $ModeAllRadio
  ${Else}
    ${NSD_Check} $ModeCurrentRadio
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ModePageLeave
  ${NSD_GetState} $ModeAllRadio $0
  ${If} $0 == ${BST_CHECKED}
    Call UseAllUsers
    Pop $0
    ${If} $0 == 0
      Abort
    ${EndIf}
  ${Else}
    Call UseCurrentUser
  ${EndIf}
FunctionEnd

; Installed for all users by an elevated installer, the program started from the last page
; would run elevated, perhaps as another account: the page offers no start then.
Function FinishPageShow
  ${If} $AllUsers == 1
    ${NSD_Uncheck} $mui.FinishPage.Run
    ShowWindow $mui.FinishPage.Run ${SW_HIDE}
  ${EndIf}
FunctionEnd

Function un.onInit
  StrCpy $AllUsers 0
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $0 == $INSTDIR
    Call un.IsAdministrator
    Pop $0
    ${If} $0 == 0
      ${If} ${Silent}
        SetErrorLevel 740
        Quit
      ${EndIf}
      ClearErrors
      ExecShell "runas" "$INSTDIR\uninstall.exe"
      ${If} ${Errors}
        MessageBox MB_ICONEXCLAMATION|MB_OK "$(UnNotElevated)"
      ${EndIf}
      Quit
    ${EndIf}
    StrCpy $AllUsers 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd
