#pragma once

// Every command the application issues or handles, by its numeric id. Menu
// items, accelerators, toolbar buttons, the wizard and the welcome dialog all
// speak these ids; one router sends each to its owner.
enum CommandId : int {
    ID_LOAD_FILES = 32771,        // Load Files from QEL
    ID_BATCH_PRINT = 32772,
    ID_COM1 = 32773,
    ID_COM2 = 32774,
    ID_COM3 = 32775,
    ID_COM4 = 32776,
    ID_BAUD_300 = 32780,
    ID_BAUD_1200 = 32781,
    ID_BAUD_2400 = 32782,
    ID_BAUD_4800 = 32783,
    ID_ERASE_FILES = 32784,
    ID_FORMAT_QEL = 32785,
    ID_EDIT_HEADER = 32786,       // Title and Header
    ID_SETUP_HANDHELD = 32791,    // configuration upload
    ID_START_WIZARD = 32800,
    ID_PREFERENCES = 32802,
    ID_REPORT_TABLE = 32803,
    ID_FILE_EXPORT_PDF = 32820,   // the report as a PDF file
    ID_FILE_EXPORT_CSV = 32821,   // the loss table for spreadsheets
    ID_PORT_DEVICES = 32822,      // the devices behind COM1 to COM4
    ID_SAVE_LINK_LOG = 32823,     // a copy of the link log for field support
    ID_REPORT_LIBRARY = 32824,    // a folder of reports as one table of results
    ID_GO_TO_RESULT = 32825,      // the focus to the report's result line

    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_OPEN_DATA_FILE = 57608,
    ID_FILE_PRINT_PREVIEW = 57609, // the printed pages on the screen first
    ID_FILE_MRU_FILE1 = 57616,
    ID_FILE_MRU_FILE2 = 57617,
    ID_FILE_MRU_FILE3 = 57618,
    ID_FILE_MRU_FILE4 = 57619,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    ID_WINDOW_NEW = 57648,
    ID_WINDOW_ARRANGE = 57649,
    ID_WINDOW_CASCADE = 57650,
    ID_WINDOW_TILE = 57651,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_HELP_INDEX = 57666,
    ID_HELP_USING = 57668,
    ID_CONTEXT_HELP = 57669,
    ID_HELP = 57670,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
};
