#pragma once
// One set of access keys that must not repeat: a menu, or a window together with
// its menu bar's titles. Keys are given at run time, after translation, so the
// captions and the translation files stay as they are. A caption that already
// carries "&" keeps its key; any other gets the first free letter or digit that
// starts a word, then the first free one anywhere (the rule of KDE's accelerator
// manager, simplified).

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

private:
    bool IsFree(QChar character) const;
    static QString Folded(QChar character);

    QSet<QString> m_taken;
};
