#pragma once
// One set of access keys that must not repeat: a menu, or a window together with
// its menu bar's titles. Keys are given at run time, after translation, so the
// captions and the translation files stay as they are. A caption that already
// carries "&" keeps its key; any other gets the first free letter or digit that
// starts a word, then the first free one anywhere (the rule of KDE's accelerator
// manager, simplified). Qt draws the underlined key apart from its neighbours, so a
// letter joined to another (in Arabic, most are) takes no key: it would lose its
// joined form and widen the caption beyond the room measured for it.

#include <QSet>
#include <QString>

class AccessKeyScope final {
public:
    // Takes the key a caption already carries; a caption without one changes nothing.
    void Reserve(const QString& caption);
    // The caption with its access key: its own, a newly chosen free one, or none
    // when every letter and digit of it is taken.
    QString Assign(const QString& caption);

    // The index of the character a caption's "&" marks, or -1 ("&&" is a literal "&").
    static qsizetype KeyIndex(const QString& caption);
    // Whether the character at index may be a key: a letter or digit drawn on its own.
    static bool CanCarryKey(const QString& caption, qsizetype index);

private:
    bool IsFree(const QString& caption, qsizetype index) const;
    static QString Folded(QChar character);

    QSet<QString> m_taken;
};
