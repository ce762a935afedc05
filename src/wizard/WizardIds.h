#pragma once

// Page ids: each page is known by the number of its layout, and the pages
// name each other by these numbers.
enum WizardPageId : int {
    PageWelcome = 140,
    PageConnector = 122,
    PageFiberType = 141,
    PageTestMethod = 123,
    PageDataLocation = 121,
    PagePortFirst = 125,
    PagePortSecond = 142,
    PageUnitFileA = 144,
    PageUnitFileB = 149,
    PageDiskFileA = 146,
    PageDiskFileB = 150,
    PageUnitOddEvenA = 147,
    PageUnitOddEvenB = 148,
    PageDiskOddEvenA = 151,
    PageDiskOddEvenB = 152,
    PageBudget = 126,
    PageFinish = 124,
};

// Control ids the pages share; tests find controls by them.
enum WizardControlId : int {
    IdcRadio1 = 1047,
    IdcRadio2 = 1048,
    IdcRadio3 = 1049,
    IdcRadio4 = 1052,
    IdcTitleEdit = 1046,
    IdcFiberCount = 1050,
    IdcEdit = 1051,
    IdcList = 1053,
    IdcEvenList = 1054,
    IdcBrowse = 1060,
    IdcBrowseEven = 1070,
    IdcEditEven = 1065,
    IdcCustomer = 1065,
    IdcLocationA = 1068,
    IdcLocationB = 1071,
    IdcLocationEditA = 1072,
    IdcLocationEditB = 1073,
    IdcOperator = 1078,
    IdcCalculate = 1090,
};
