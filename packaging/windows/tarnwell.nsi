; The Windows installer, built by `make windows` through
; scripts/windows/make-installer:
;   makensis -DVERSION=2.1.0 -DWORK=DIR -DOUTFILE=Tarnwell-2.1.0-setup.exe tarnwell.nsi
; DIR/stage holds the files to install (as they go under the install
; folder), DIR/files.nsh the File lines for them and DIR/unfiles.nsh the
; matching Delete and RMDir lines, so the uninstaller removes exactly what
; was installed.
; Per-user or per-machine: the page asks; silently, /CurrentUser or
; /AllUsers on the command line, else per-machine where the user may.
; A 64-bit installer for the 64-bit program (also the only kind Wine runs
; here: it has no 32-bit side).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define APP "Tarnwell"
!define PROGID "Tarnwell.Report"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnwell"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${APP}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "UninstallString"
!include MultiUser.nsh
!include MUI2.nsh

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${APP} ${VERSION}"

!define MUI_ICON "${WORK}/stage/tarnwell.ico"
!define MUI_UNICON "${WORK}/stage/tarnwell.ico"
!define MUI_ABORTWARNING
!ifdef HAVE_GUI
!define MUI_FINISHPAGE_RUN "$INSTDIR\Tarnwell.exe"
!endif
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Tarnwell"
    !include "${WORK}/files.nsh"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    ; Start menu: the program and the guide. SetShellVarContext (set by
    ; MultiUser) makes $SMPROGRAMS the user's or everyone's.
    CreateDirectory "$SMPROGRAMS\${APP}"
!ifdef HAVE_GUI
    CreateShortcut "$SMPROGRAMS\${APP}\${APP}.lnk" "$INSTDIR\Tarnwell.exe" "" "$INSTDIR\tarnwell.ico"
    CreateShortcut "$SMPROGRAMS\${APP}\${APP} User Guide.lnk" "$INSTDIR\doc\README.txt"
    CreateShortcut "$SMPROGRAMS\${APP}\Uninstall ${APP}.lnk" "$INSTDIR\Uninstall.exe"

    ; Report files open in Tarnwell; Print prints them (the program's /p).
    ; Only with the program in the build (a console-tools-only build has
    ; nothing to open them with).
    ; SHCTX is HKLM or HKCU after the install mode.
    WriteRegStr SHCTX "Software\Classes\.LLR" "" "${PROGID}"
    WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "Tarnwell Link-Loss Report"
    WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\tarnwell.ico"
    WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\Tarnwell.exe" "%1"'
    WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\print\command" "" '"$INSTDIR\Tarnwell.exe" /p "%1"'
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!endif

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APP}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "The Tarnwell project"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tarnwell.ico"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    !include "${WORK}/unfiles.nsh"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"

    Delete "$SMPROGRAMS\${APP}\${APP}.lnk"
    Delete "$SMPROGRAMS\${APP}\${APP} User Guide.lnk"
    Delete "$SMPROGRAMS\${APP}\Uninstall ${APP}.lnk"
    RMDir "$SMPROGRAMS\${APP}"

    ; The association only while it is still ours.
    ReadRegStr $0 SHCTX "Software\Classes\.LLR" ""
    StrCmp $0 "${PROGID}" 0 +2
        DeleteRegKey SHCTX "Software\Classes\.LLR"
    DeleteRegKey SHCTX "Software\Classes\${PROGID}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"

    ; The folders the program makes for the user who uninstalls, only while
    ; empty: a download or data file left in them stays. Last, as it changes
    ; what SHCTX and $SMPROGRAMS mean.
    SetShellVarContext current
    RMDir "$TEMP\${APP}\TempA"
    RMDir "$TEMP\${APP}\TempB"
    RMDir "$TEMP\${APP}"
    RMDir "$LOCALAPPDATA\${APP}"
SectionEnd
