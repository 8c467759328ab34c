#pragma once

#include "model/Language.h"

#include <QByteArray>
#include <QString>

namespace olvec {

// What is known before the panel's document is written over.
struct PanelWriteFacts {
    const QByteArray *panel = nullptr; // the panel's document as read; null when it could not be
    bool tooLarge = false;             // it could not be read for its size
    QString file;                      // its name as the person knows it
    QString ppkp;                      // the identifier of the model written ("Olvec-8")
    int checkErrors = 0;               // errors the check found in what is written
};

// Whether `panel` is a configuration of the model `ppkp`, format version 1:
// one the write may replace without a second thought.
bool isPanelDocumentOf(const QByteArray &panel, const QString &ppkp);

// What speaks against writing, in one line under the overwrite question: a
// document too large to copy, one that is no configuration or is of another
// model or version, errors of the check. Empty when nothing does; otherwise
// the question's default answer is No.
QString panelWriteConcern(const PanelWriteFacts &facts, Language lang);

// Why a document larger than the read limit is not written over: without
// a copy of it nothing is written. `file` as the person knows it.
QString panelTooLargeToCopy(const QString &file, Language lang);

} // namespace olvec
