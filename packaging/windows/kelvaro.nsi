; The Windows installer: kelvaro.exe and its sound for the current user (no administrator
; rights: the folder stays writable, so the settings file lives beside the program), a Start
; menu shortcut and an uninstaller. Built by scripts/package-windows.sh:
;   makensis -DSTAGE=<folder with kelvaro.exe and Sound\> -DOUTFILE=<setup.exe> kelvaro.nsi
; 64-bit like the program (and runnable by a 64-bit-only Wine).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define PRODUCT "Kelvaro 定时关机"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvaro"

Name "${PRODUCT} 2.0"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Kelvaro"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\SimpChinese.nlf"
ShowInstDetails show

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Kelvaro"
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File "${STAGE}\kelvaro.exe"
    File "${STAGE}\README.txt"
    SetOutPath "$INSTDIR\Sound"
    File "${STAGE}\Sound\TimeOn.wav"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\kelvaro.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} 2.0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "2.0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kelvaro.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The user's settings (ShutDown.Dat) stay: the folder goes only when nothing else is in it.
Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$INSTDIR\kelvaro.exe"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\Sound\TimeOn.wav"
    RMDir "$INSTDIR\Sound"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    ; A start with Windows would point at a program that is gone.
    DeleteRegValue HKCU "Software\Microsoft\Windows\CurrentVersion\Run" "VeskSD"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
