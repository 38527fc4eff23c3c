; The Windows installer: kelvaro.exe and its sound for the current user (no administrator
; rights: the folder stays writable, so the settings file lives beside the program), a Start
; menu shortcut and an uninstaller. Built by scripts/package-windows.sh:
;   makensis -DSTAGE=<folder with kelvaro.exe and Sound\> -DOUTFILE=<setup.exe> kelvaro.nsi
; 64-bit like the program (and runnable by a 64-bit-only Wine).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
!include LogicLib.nsh

!define PRODUCT "Kelvaro 定时关机"
!define PUBLISHER "Kelvaro"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvaro"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "VeskSD"
!define PLACEMENT_KEY "SOFTWARE\VeskShutDown"
; The main window's class: one running copy per user has it.
!define WINDOW_CLASS "Kelvaro Ver 2.0 I love Selvina"
!define WM_QUERYENDSESSION 0x0011
!define WM_ENDSESSION 0x0016
!define ENDSESSION_CLOSEAPP 0x1

Name "${PRODUCT} 2.0"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Kelvaro"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\SimpChinese.nlf"
; The language file names 宋体, which Wine does not have; Chinese then shows as boxes there.
; Microsoft YaHei UI is on every Windows since Vista, and Wine falls back from it to a CJK
; font of the system through its font links.
SetFont /LANG=${LANG_SIMPCHINESE} "Microsoft YaHei UI" 9
ShowInstDetails show
ShowUninstDetails show

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Kelvaro"
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File "${STAGE}\kelvaro.exe"
    File "${STAGE}\README.txt"
    File /r "${STAGE}\locale"
    SetOutPath "$INSTDIR\Sound"
    File "${STAGE}\Sound\TimeOn.wav"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\kelvaro.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} 2.0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "2.0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kelvaro.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The copy of this folder, which usually runs from the session's start, is asked to close
; as the Restart Manager asks programs (its settings are saved), so that its executable can
; go. A copy running from another folder is left alone.
Function un.CloseRunningCopy
    FindWindow $0 "${WINDOW_CLASS}"
    ${If} $0 == 0
        Return
    ${EndIf}
    System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r1) i'
    ; PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE
    System::Call 'kernel32::OpenProcess(i 0x101000, i 0, i r1) p .r2'
    ${If} $2 == 0
        Return
    ${EndIf}
    StrCpy $3 ""
    System::Call 'kernel32::QueryFullProcessImageNameW(p r2, i 0, w .r3, *i ${NSIS_MAX_STRLEN})'
    ${If} $3 == "$INSTDIR\kelvaro.exe"
        DetailPrint "关闭正在运行的 Kelvaro……"
        SendMessage $0 ${WM_QUERYENDSESSION} 0 ${ENDSESSION_CLOSEAPP} /TIMEOUT=5000
        SendMessage $0 ${WM_ENDSESSION} 1 ${ENDSESSION_CLOSEAPP} /TIMEOUT=10000
        System::Call 'kernel32::WaitForSingleObject(p r2, i 10000) i'
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r2)'
FunctionEnd

; The user's settings stay for a later install: ShutDown.Dat beside the program (the folder
; goes only when nothing else is in it) and the window's place under HKCU\SOFTWARE\VeskShutDown,
; which other copies of the program share.
Section "Uninstall"
    SetShellVarContext current
    Call un.CloseRunningCopy
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$INSTDIR\kelvaro.exe"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\Sound\TimeOn.wav"
    RMDir "$INSTDIR\Sound"
    RMDir /r "$INSTDIR\locale"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    ; A start with Windows would point at a program that is gone; another copy's stays.
    ReadRegStr $0 HKCU "${RUN_KEY}" "${RUN_VALUE}"
    ${If} $0 == '"$INSTDIR\kelvaro.exe" /autorun'
        DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"
    ${EndIf}
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ${If} ${FileExists} "$INSTDIR\ShutDown.Dat"
        DetailPrint "保留了您的设置：$INSTDIR\ShutDown.Dat"
    ${EndIf}
    DetailPrint "保留了窗口位置：HKEY_CURRENT_USER\${PLACEMENT_KEY}"
SectionEnd
