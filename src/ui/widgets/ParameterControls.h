#pragma once
// The window's controls of the generation parameters, made from their declarations:
// each control is named, explained by its tooltip, given its limits, bound to its
// field both ways, and labelled. A control is made where the window places it, so
// the order of placing is the order of the keyboard's focus.

#include "parameters/ParameterDeclarations.h"
#include "text/NamedValue.h"

#include <QHash>
#include <functional>
#include <vector>

class QLabel;
class QWidget;

class ParameterControls final {
public:
    // Called after any control changed its value, from the first Show on; once after
    // each Show, whatever it changed. What the controls do while they are made and
    // filled is not reported: the first Show reports it.
    explicit ParameterControls(std::function<void()> changed);

    // The field's control, made on the first call as a child of parent.
    QWidget* Make(const ParameterField& field, QWidget* parent);
    template <typename Widget> Widget* Make(const ParameterField& field, QWidget* parent) {
        return qobject_cast<Widget*>(Make(field, parent));
    }
    // The field's control once made, else nullptr.
    QWidget* Control(const ParameterField& field) const;
    // The label the field's declaration names and captions, made with its control;
    // nullptr when it has none of its own.
    QLabel* LabelOf(const ParameterField& field) const;
    // The names shown for a number picked by name, each carrying its value.
    void SetChoices(const ParameterField& field, NamedValueList choices);

    void Show(const PasswordParameters& parameters);
    void Read(PasswordParameters& parameters) const;

    // The text field (a line edit or spin box of a parameter) that holds the widget, or nullptr.
    QWidget* EditFieldOf(QWidget* widget) const;

    // After translation, in this order: samples of characters held left to right
    // in a right-to-left window; each label made the buddy of its field (so its access key
    // reaches it); then, once the captions carry their access keys, every control
    // named for assistive tools by its label or its own caption.
    void KeepSamplesLeftToRight() const;
    void TieLabelsToFields() const;
    void NameControls() const;

private:
    struct Binding {
        const ParameterDeclaration* Declaration;
        QWidget* Control;
    };
    void Connect(const Binding& binding);
    void ShowValue(const Binding& binding, const PasswordParameters& parameters) const;
    void ReadValue(const Binding& binding, PasswordParameters& parameters) const;
    QLabel* LabelNamed(const char* name) const;

    void Changed() const;

    std::function<void()> m_changed;
    bool m_holding = true;           // before the first Show, and while Show sets the controls
    std::vector<Binding> m_bindings; // in the order the controls were placed
    QHash<const ParameterDeclaration*, QLabel*> m_labels;
    QHash<const ParameterDeclaration*, NamedValueList> m_choices;
};
