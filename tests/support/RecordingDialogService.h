#pragma once
// A dialog service that shows nothing: it records every box and answers file and
// dialog questions as the test set them up, so no widget test ever blocks.

#include "ui/platform/DialogService.h"

#include <QStringList>
#include <functional>

class RecordingDialogService final : public DialogService {
public:
    struct Box {
        QString Kind; // "information", "warning" or "error"
        QString Text;
        friend bool operator==(const Box&, const Box&) = default;
    };

    QList<Box> boxes;
    QStringList openedUrls;
    QString saveFileAnswer;
    QString openFileAnswer;
    bool openUrlSucceeds = true;
    // Where each file dialog was opened, in order, and the filters of the last one.
    QStringList askedPaths;
    FileFilters askedFilters;
    // Run on each dialog instead of its event loop; returns the dialog's result.
    std::function<int(QDialog&)> onExecute;

    void ShowInformation(QWidget*, const QString& text) override;
    void ShowWarning(QWidget*, const QString& text) override;
    void ShowError(QWidget*, const QString& text) override;
    QString AskSaveFileName(QWidget*, const QString& startPath, const FileFilters& filters,
                            const QString&) override {
        askedPaths.append(startPath);
        askedFilters = filters;
        return saveFileAnswer;
    }
    QString AskOpenFileName(QWidget*, const QString& startPath,
                            const FileFilters& filters) override {
        askedPaths.append(startPath);
        askedFilters = filters;
        return openFileAnswer;
    }
    // The answers to the questions, taken in order; nullopt answers a question as cancelled.
    QList<std::optional<QString>> textAnswers;
    QList<std::optional<int>> numberAnswers;
    // The prompts asked, and the items offered by the last choice.
    QStringList askedPrompts;
    QStringList offeredItems;
    std::optional<QString> AskText(QWidget*, const QString& prompt, const QString&) override {
        askedPrompts.append(prompt);
        return textAnswers.isEmpty() ? std::nullopt : textAnswers.takeFirst();
    }
    std::optional<QString> AskItem(QWidget*, const QString& prompt,
                                   const QStringList& items) override {
        askedPrompts.append(prompt);
        offeredItems = items;
        return textAnswers.isEmpty() ? std::nullopt : textAnswers.takeFirst();
    }
    std::optional<int> AskNumber(QWidget*, const QString& prompt, int, int, int) override {
        askedPrompts.append(prompt);
        return numberAnswers.isEmpty() ? std::nullopt : numberAnswers.takeFirst();
    }
    // The yes-or-no questions asked, answered in order; no answer left means no.
    QStringList askedQuestions;
    QList<bool> yesNoAnswers;
    bool AskYesNo(QWidget*, const QString& question) override {
        askedQuestions.append(question);
        return !yesNoAnswers.isEmpty() && yesNoAnswers.takeFirst();
    }
    bool OpenUrl(const QString& target) override;
    int Execute(QDialog& dialog) override;
};
