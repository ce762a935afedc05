#pragma once

#include <QValidator>

// Keeps line breaks and other control characters out of a line edit: a
// typed or pasted one is refused, since a report stores each text on one
// line of its file and takes a control byte for binary data. A TAB passes
// here; the fields that cannot hold one say so when the text is taken.
class SingleLineValidator : public QValidator
{
public:
    explicit SingleLineValidator(QObject *parent) : QValidator(parent) {}

    State validate(QString &input, int &) const override
    {
        for (const QChar c : std::as_const(input)) {
            if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7f)
                return Invalid;
        }
        return Acceptable;
    }
};
