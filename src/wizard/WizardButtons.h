#pragma once

// The button sets a page may ask the container for.
enum class WizardButtons { NextOnly, BackOnly, BackNext, BackFinish };

// A page's answer to Next: go on to the following page in page order, stay
// (the step was refused), or go to the page with the given id.
struct NextResult
{
    enum Kind { Advance, Stay, GoTo };
    Kind Step = Stay;
    int PageId = 0;

    static NextResult Advanced() { return {Advance, 0}; }
    static NextResult Stayed() { return {Stay, 0}; }
    static NextResult GoneTo(int pageId) { return {GoTo, pageId}; }
};
