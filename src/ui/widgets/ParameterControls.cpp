/*
 * Builds input controls from parameter declarations and carries values between them and a
 * parameter set. Make creates a control, records it with its declaration as a binding and connects
 * its change signal; Show and Read then walk the bindings, picking the conversion by the control's
 * class. Reports of changes pass through one flag, which holds them back until the first Show ends
 * and during later ones. Labels and choices are kept by declaration pointer, so looking them up by
 * field relies on getting the same declaration each time. The naming steps read label texts and
 * captions as they stand when called.
 */
#include "ui/widgets/ParameterControls.h"

#include "ui/keyboard/AccessKeys.h"
#include "ui/look/BidiIsolation.h"
#include "ui/widgets/ClampingSpinBox.h"
#include "ui/widgets/NamedWidget.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {

using P = PasswordParameters;

// The same bound as the settings and the options, in the same units: a value read is
// never cut by its field, and the field never lays out more than that.
int MaximalLength(const ParameterDeclaration& declaration) {
    // A text control needs a positive bound, since a maximum length of 0 would let nothing be
    // typed.
    Q_ASSERT(declaration.MaximalLength > 0);
    return static_cast<int>(declaration.MaximalLength);
}

// Makes the control only; Make adds the tooltip, label, binding and signals afterwards.
QWidget* MakeControl(const ParameterDeclaration& declaration, QWidget* parent) {
    const ControlDeclaration& control = declaration.Control;
    switch (control.Kind) {
    case ControlKind::SpinBox: {
        auto* spin = MakeNamed<ClampingSpinBox>(control.Name, parent);
        // Set before Make connects the signals: with limits 4 to 64 the value moves from 0 to 4
        // here and nobody is told.
        spin->setRange(declaration.Limits.Min, declaration.Limits.Max);
        return spin;
    }
    case ControlKind::CheckBox:
        return MakeNamed<QCheckBox>(control.Name, QString::fromUtf8(control.Caption), parent);
    case ControlKind::LineEdit: {
        auto* edit = MakeNamed<QLineEdit>(control.Name, parent);
        edit->setMaxLength(MaximalLength(declaration));
        return edit;
    }
    case ControlKind::EditableList: {
        auto* list = MakeNamed<QComboBox>(control.Name, parent);
        // This comes before the length limit, because a combo box has no line edit until it is
        // editable.
        list->setEditable(true);
        // Otherwise pressing Enter would add the typed text to the list's items.
        list->setInsertPolicy(QComboBox::NoInsert);
        list->lineEdit()->setMaxLength(MaximalLength(declaration));
        return list;
    }
    case ControlKind::ChoiceList:
        return MakeNamed<QComboBox>(control.Name, parent);
    case ControlKind::None:
        break;
    }
    return nullptr;
}

} // namespace

// The callback is called without a check, so it must not be empty.
ParameterControls::ParameterControls(std::function<void()> changed)
    : m_changed(std::move(changed)) {}

QWidget* ParameterControls::Control(const ParameterField& field) const {
    for (const Binding& binding : m_bindings) {
        if (binding.Declaration->Field == field) {
            return binding.Control;
        }
    }
    return nullptr;
}

QWidget* ParameterControls::Make(const ParameterField& field, QWidget* parent) {
    // A second call returns the existing control and ignores the new parent.
    if (QWidget* made = Control(field)) {
        return made;
    }
    const ParameterDeclaration* declaration = DeclarationOf(field);
    // Only a field declared with a control may come here: MakeControl gives nullptr for the kind
    // None, and the result is used at once.
    Q_ASSERT(declaration != nullptr && declaration->Control.Kind != ControlKind::None);
    QWidget* control = MakeControl(*declaration, parent);
    control->setToolTip(QString::fromUtf8(declaration->Control.Hint));
    if (declaration->Control.LabelCaption != nullptr) {
        m_labels.insert(declaration,
                        MakeNamed<QLabel>(declaration->Control.Label,
                                          QString::fromUtf8(declaration->Control.LabelCaption),
                                          parent));
    }
    m_bindings.push_back({declaration, control});
    Connect(m_bindings.back());
    return control;
}

QLabel* ParameterControls::LabelOf(const ParameterField& field) const {
    // A missing key gives nullptr, which covers a field not made yet as well as one without a
    // caption for a label.
    return m_labels.value(DeclarationOf(field));
}

// Fills a list made earlier by Make. Call it once for a field: items are appended while the stored
// choices are replaced, and ShowValue and ReadValue need item 2 of the list to be entry 2 of the
// choices.
void ParameterControls::SetChoices(const ParameterField& field, NamedValueList choices) {
    auto* list = qobject_cast<QComboBox*>(Control(field));
    Q_ASSERT(list != nullptr);
    for (const NamedValue& choice : std::as_const(choices)) {
        list->addItem(choice.Name, choice.Value);
    }
    m_choices.insert(DeclarationOf(field), std::move(choices));
}

void ParameterControls::Changed() const {
    if (!m_holding) {
        m_changed();
    }
}

// Wires the one signal that tells of a new value for the control's class; an editable list is
// followed through its line edit, so typing counts as well as picking.
void ParameterControls::Connect(const Binding& binding) {
    const auto changed = [this] { Changed(); };
    QWidget* control = binding.Control;
    if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        QObject::connect(spin, &QSpinBox::valueChanged, control, changed);
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
        QObject::connect(check, &QCheckBox::toggled, control, changed);
    } else if (auto* list = qobject_cast<QComboBox*>(control);
               list != nullptr && !list->isEditable()) {
        QObject::connect(list, &QComboBox::currentIndexChanged, control, changed);
    }
    QLineEdit* edit = qobject_cast<QLineEdit*>(control);
    if (auto* list = qobject_cast<QComboBox*>(control); list != nullptr && list->isEditable()) {
        edit = list->lineEdit();
    }
    if (edit == nullptr) {
        return;
    }
    // Copied out because the lambda outlives this reference: m_bindings may move its elements when
    // later controls are added.
    bool P::*switches = binding.Declaration->Switches;
    // A text ticks its box as it is typed, and unticks it when emptied.
    QObject::connect(edit, &QLineEdit::textChanged, control, [this, switches](const QString& text) {
        if (switches != nullptr) {
            // Looked up at each change, so the box may be made after the text field; while it does
            // not exist, nothing is ticked. When the box does flip, its own signal reports too, so
            // the first letter typed into an empty field reports twice.
            if (auto* box = qobject_cast<QCheckBox*>(Control(switches))) {
                box->setChecked(!text.isEmpty());
            }
        }
        Changed();
    });
}

// The control's class decides which member type is taken from the field; std::get throws if the
// declaration pairs, say, a spin box with a text field.
void ParameterControls::ShowValue(const Binding& binding, const P& parameters) const {
    QWidget* control = binding.Control;
    const ParameterField& field = binding.Declaration->Field;
    if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        // The spin box clamps to its limits, so a value outside them is shown, and later read
        // back, as the nearest limit.
        spin->setValue(parameters.*std::get<int P::*>(field));
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
        check->setChecked(parameters.*std::get<bool P::*>(field));
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(parameters.*std::get<QString P::*>(field));
    } else if (auto* list = qobject_cast<QComboBox*>(control); list->isEditable()) {
        list->setEditText(parameters.*std::get<QString P::*>(field));
    } else {
        // A value no item carries shows no selection.
        const NamedValueList choices = m_choices.value(binding.Declaration);
        const int value = parameters.*std::get<int P::*>(field);
        // With choices valued 10, 20 and 30, a value of 20 selects index 1 and 25 leaves -1. If
        // two choices share a value, the first is selected.
        int index = -1;
        for (int at = 0; at < choices.size(); ++at) {
            if (choices.at(at).Value == value) {
                index = at;
                break;
            }
        }
        list->setCurrentIndex(index);
    }
}

// The reverse of ShowValue, with the same order of classes and the same pairing of control and
// member type.
void ParameterControls::ReadValue(const Binding& binding, P& parameters) const {
    QWidget* control = binding.Control;
    const ParameterField& field = binding.Declaration->Field;
    if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        parameters.*std::get<int P::*>(field) = spin->value();
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
        parameters.*std::get<bool P::*>(field) = check->isChecked();
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // Texts are taken exactly as they stand, blanks included.
        parameters.*std::get<QString P::*>(field) = edit->text();
    } else if (auto* list = qobject_cast<QComboBox*>(control); list->isEditable()) {
        parameters.*std::get<QString P::*>(field) = list->currentText();
    } else {
        // The number comes from the stored choices, not the item's data, so a list without
        // SetChoices reads as the default whatever it shows.
        const NamedValueList choices = m_choices.value(binding.Declaration);
        const int index = list->currentIndex();
        // No selection reads as the parameter's default.
        parameters.*std::get<int P::*>(field) = index >= 0 && index < choices.size()
                                                    ? choices.at(index).Value
                                                    : std::get<int>(binding.Declaration->Default);
    }
}

void ParameterControls::Show(const P& parameters) {
    // One change for the whole set, not one for each control it moves.
    m_holding = true;
    // Texts first: a shown text ticks its box, and the stored flag then wins.
    for (const bool texts : {true, false}) {
        // Holding silences only the reports; the ticking still runs. With a stored text "abc" and
        // a stored flag of false, the first pass ticks the box and the second unticks it.
        for (const Binding& binding : m_bindings) {
            if (std::holds_alternative<QString P::*>(binding.Declaration->Field) == texts) {
                ShowValue(binding, parameters);
            }
        }
    }
    m_holding = false;
    m_changed();
}

// Writes only the fields that have a control; the others keep what the caller put in.
void ParameterControls::Read(P& parameters) const {
    for (const Binding& binding : m_bindings) {
        ReadValue(binding, parameters);
    }
}

// Maps a widget, such as the line edit inside a spin box, to the parameter's own control. An
// editable list and its inner text field both give nullptr.
QWidget* ParameterControls::EditFieldOf(QWidget* widget) const {
    if (widget == nullptr) {
        return nullptr;
    }
    for (const Binding& binding : m_bindings) {
        // A spin box's text is a line edit inside it; a combo box's does not count.
        const bool isEdit = qobject_cast<QLineEdit*>(binding.Control) != nullptr;
        const bool isSpin = qobject_cast<QSpinBox*>(binding.Control) != nullptr;
        if ((isEdit && widget == binding.Control) ||
            (isSpin && (widget == binding.Control || widget->parentWidget() == binding.Control))) {
            return binding.Control;
        }
    }
    return nullptr;
}

// Searches by object name, not by declaration, because a declaration may name a label without
// captioning it; the label made for another field is then found.
QLabel* ParameterControls::LabelNamed(const char* name) const {
    if (name == nullptr) {
        return nullptr;
    }
    for (QLabel* label : m_labels) {
        if (label->objectName() == QLatin1String(name)) {
            return label;
        }
    }
    return nullptr;
}

void ParameterControls::KeepSamplesLeftToRight() const {
    // A check box with a label of its own shows a sample of characters as its caption.
    // Marks rather than an isolate: the common faces have no glyph for the isolate's
    // characters, and looking for one loads fallback fonts while the window is built.
    for (const Binding& binding : m_bindings) {
        // The cast gives nullptr for other controls, which are passed over.
        auto* box = qobject_cast<QCheckBox*>(binding.Control);
        if (box != nullptr && binding.Declaration->Control.Label != nullptr &&
            !box->text().isEmpty()) {
            box->setText(MarkedWhenRightToLeft(box->text()));
        }
    }
}

void ParameterControls::TieLabelsToFields() const {
    for (auto label = m_labels.cbegin(); label != m_labels.cend(); ++label) {
        // The buddy is the field whose declaration captions the label, even when other
        // declarations name the same label.
        label.value()->setBuddy(Control(label.key()->Field));
    }
}

void ParameterControls::NameControls() const {
    for (const Binding& binding : m_bindings) {
        QString name;
        // The label goes before the control's own caption, so a check box showing a sample of
        // characters is announced by its label's words.
        if (const QLabel* label = LabelNamed(binding.Declaration->Control.Label)) {
            name = WithoutAccessKeys(label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(binding.Control)) {
            name = WithoutAccessKeys(button->text());
        } else {
            // With neither a label nor a caption, the accessible name is left untouched.
            continue;
        }
        binding.Control->setAccessibleName(name);
        // An editable list's text field takes the focus on its own: it answers to the
        // list's name.
        if (auto* list = qobject_cast<QComboBox*>(binding.Control);
            list != nullptr && list->lineEdit() != nullptr) {
            list->lineEdit()->setAccessibleName(name);
        }
    }
}
