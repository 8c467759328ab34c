#pragma once

#include "editor/logic/Dialogs.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace olvec {

// Message boxes and file dialogs of the program, parented to the main
// window. An empty caption takes the main window's caption.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget *parent = nullptr);

    void message(const QString &text, const QString &caption = {}) override;
    void information(const QString &text, const QString &caption = {}) override;
    void warning(const QString &text, const QString &caption = {}) override;
    void error(const QString &text, const QString &caption = {}) override;
    bool question(const QString &text, const QString &caption = {}) override;
    bool warningQuestion(const QString &text, const QString &caption = {}) override;
    bool questionWithDetails(const QString &text, const QString &details, const QString &caption = {},
                             const QString &concern = {}) override;
    void report(const QString &text, const QString &caption) override;
    int choice(const QString &text, const QStringList &items, const QString &caption = {}) override;
    SaveAnswer saveQuestion(const QString &text, const QStringList &buttons, const QString &caption = {}) override;
    std::optional<QString> textInput(const QString &text, int maxLength, const QString &caption = {}) override;
    std::optional<QString> passwordInput(const QString &text, const QString &caption = {}) override;

    QString openFileName(const QString &filter) override;
    QString openFileNameIn(const QString &filter, const QString &folder) override;
    QString saveFileName(const QString &filter) override;

    // "Text (*.xml)|*.xml|Всі файли (*.*)|*.*" as Qt writes it:
    // "Text (*.xml);;Всі файли (*.*)". Patterns missing from a description
    // are appended in brackets; ';' between patterns becomes a blank.
    static QString qtFilter(const QString &pipeFilter);

    // Translates the windows of its own (the report window) before they show.
    std::function<void(QWidget *)> translate;

private:
    QString captionOr(const QString &caption) const;
    static void showsPlainText(QMessageBox &box);
    void box(QMessageBox::Icon icon, const QString &text, const QString &caption);
    bool ask(QMessageBox::Icon icon, const QString &text, const QString &caption);
    template <class T>
    T returning(T result) const;
    // The open and save dialogs start in the folder of the file last chosen
    // in either; the backups' dialog keeps its own folder.
    QString remembered(const QString &chosen);

    QPointer<QWidget> m_parent;
    QString m_lastFolder;
};

} // namespace olvec
