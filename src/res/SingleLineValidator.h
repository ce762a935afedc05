#pragma once

#include <QValidator>

// Keeps line breaks out of a line edit: a typed or pasted CR or LF is
// refused, since a report stores each text on one line of its file.
class SingleLineValidator : public QValidator
{
public:
    explicit SingleLineValidator(QObject *parent) : QValidator(parent) {}

    State validate(QString &input, int &) const override
    {
        return input.contains(QLatin1Char('\n')) || input.contains(QLatin1Char('\r')) ? Invalid : Acceptable;
    }
};
