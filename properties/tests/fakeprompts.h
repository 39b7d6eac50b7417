#pragma once

#include "propertiesprompts.h"
#include "scriptedprompts.h"

#include <QList>

namespace ql {

// The shared prompts answered from a script, and the start time dialog: an
// unscripted one is cancelled. Page fonts go through the real conversion to
// the shared font-and-colour prompt, so fontAnswers and fontsOffered hold
// them as that prompt sees them.
class FakePrompts : public PropertiesPrompts, public testsupport::ScriptedPrompts
{
public:
    QList<QTime> timeAnswers;
    QList<QTime> timesOffered;

    std::optional<QTime> chooseTime(QWidget *, const QTime &initial) override
    {
        timesOffered << initial;
        if (timeAnswers.isEmpty())
            return std::nullopt;
        return timeAnswers.takeFirst();
    }
};

} // namespace ql
