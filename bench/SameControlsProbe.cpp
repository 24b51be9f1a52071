// What Qt itself costs for the main window's controls: the same widgets in the same
// layouts (two tabs of parameters, the count, the Generate button, the strength, the
// fixed-pitch list, five menus), made plainly in one program linked to Qt Widgets,
// with no settings, translation, library loading or checks. startup_window.sh sets
// `brindle`'s start-up against it as well as against the minimal window, so the
// figures tell what the window's content costs from what the program adds to it.
// The word list button has no picture: the window reads its picture when first drawn.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

// A box beside the field it switches, in one row of the form.
void AddSwitchedRow(QFormLayout& form, const QString& label, QWidget* field, QWidget* page) {
    auto* row = new QWidget(page);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QCheckBox(row));
    field->setParent(row);
    layout->addWidget(field, 1);
    form.addRow(label, row);
}

QComboBox* EditableList(const QStringList& items) {
    auto* list = new QComboBox;
    list->setEditable(true);
    list->addItems(items);
    return list;
}

QWidget* CharactersPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("Password length:"), new QSpinBox(page));
    const std::pair<const char*, const char*> kinds[]{
        {"Use lower letters:", " abcdef..."},
        {"Use upper letters:", " ABCDEF..."},
        {"Use digits:", " 1234567890"},
        {"Double probability of digits:", " 11223344..."},
        {"No similar characters:", " 1, i, I, l, 0, o, O"},
    };
    for (const auto& [label, sample] : kinds) {
        form->addRow(QLatin1String(label), new QCheckBox(QLatin1String(sample), page));
    }
    // The custom characters offer their symbol presets from an arrow inside the field.
    auto* customCharacters = new QLineEdit;
    customCharacters->addAction(
        new QAction(page->style()->standardIcon(QStyle::SP_ArrowDown), QString(), customCharacters),
        QLineEdit::TrailingPosition);
    AddSwitchedRow(*form, QStringLiteral("Use custom characters:"), customCharacters, page);
    AddSwitchedRow(*form, QStringLiteral("Exclude characters:"), new QLineEdit, page);
    // The box with the count of each kind beside it, shown disabled while the box is off.
    auto* everyKind = new QWidget(page);
    auto* everyKindLayout = new QHBoxLayout(everyKind);
    everyKindLayout->setContentsMargins(0, 0, 0, 0);
    everyKindLayout->addWidget(new QCheckBox(QString::fromUtf8(" \u2265"), everyKind));
    auto* count = new QSpinBox(everyKind);
    count->setEnabled(false);
    everyKindLayout->addWidget(count);
    everyKindLayout->addStretch();
    form->addRow(QStringLiteral("Every selected kind:"), everyKind);
    AddSwitchedRow(*form, QStringLiteral("Use custom format:"),
                   EditableList({QStringLiteral("4-*-4"), QStringLiteral("2-*-*-2"),
                                 QStringLiteral("{8-4-4-4-12}")}),
                   page);
    form->addRow(QStringLiteral("Site rules:"), new QLineEdit(page));
    // The rules line, in a box of its own that keeps its row while it is hidden.
    auto* rulesRow = new QWidget(page);
    auto* rulesLayout = new QVBoxLayout(rulesRow);
    rulesLayout->setContentsMargins(0, 0, 0, 0);
    auto* rulesState = new QLabel(rulesRow);
    QSizePolicy rulesPolicy = rulesState->sizePolicy();
    rulesPolicy.setRetainSizeWhenHidden(true);
    rulesState->setSizePolicy(rulesPolicy);
    rulesState->hide();
    rulesLayout->addWidget(rulesState);
    form->addRow(rulesRow);
    return page;
}

QWidget* WordsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Number of words:"), new QSpinBox(page));
    form->addRow(QStringLiteral("Word delimiter:"), new QLineEdit(page));
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Word list:"), page));
    auto* listRow = new QHBoxLayout;
    QComboBox* list = EditableList({QStringLiteral("English"), QStringLiteral("German")});
    list->setParent(page);
    listRow->addWidget(list, 1);
    listRow->addWidget(new QToolButton(page));
    layout->addLayout(listRow);
    layout->addWidget(new QLabel(QStringLiteral("Word case:"), page));
    auto* wordCase = new QComboBox(page);
    wordCase->addItems({QStringLiteral("Original"), QStringLiteral("lower case"),
                        QStringLiteral("UPPER CASE"), QStringLiteral("Capitalize"),
                        QStringLiteral("rAnDoM")});
    layout->addWidget(wordCase);
    layout->addWidget(new QCheckBox(QStringLiteral("Add random digit and symbol"), page));
    layout->addStretch();
    return page;
}

void AddMenus(QMainWindow& window) {
    const QList<QStringList> menus{
        {QStringLiteral("&File"), QStringLiteral("&Save passwords"), QStringLiteral("S&ettings"),
         QStringLiteral("&Close")},
        {QStringLiteral("&Actions"), QStringLiteral("&Generate passwords"),
         QStringLiteral("&Fit to strength\u2026"), QStringLiteral("&Check uniqueness"),
         QStringLiteral("Convert &to upper case"), QStringLiteral("Convert to &lower case"),
         QStringLiteral("Convert to &random case"), QStringLiteral("&Show as QR code"),
         QStringLiteral("Clear clipboard &now")},
        {QStringLiteral("&Profiles"), QStringLiteral("&Save as profile\u2026"),
         QStringLiteral("&Delete profile\u2026")},
        {QStringLiteral("&Language")},
        {QStringLiteral("&Help"), QStringLiteral("&Website (online)"),
         QStringLiteral("&Forum (online)"), QStringLiteral("&Command Line Use"),
         QStringLiteral("&Version History"), QStringLiteral("&About")},
    };
    for (const QStringList& items : menus) {
        QMenu* menu = window.menuBar()->addMenu(items.first());
        for (const QString& item : items.mid(1)) {
            menu->addAction(item);
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    const QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Brindle"));
    auto* central = new QWidget(&window);
    auto* row = new QHBoxLayout(central);
    auto* column = new QWidget(central);
    auto* parameters = new QVBoxLayout(column);
    auto* tabs = new QTabWidget(column);
    tabs->addTab(CharactersPage(), QStringLiteral("&Characters"));
    tabs->addTab(WordsPage(), QStringLiteral("&Words"));
    parameters->addWidget(tabs);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("Number of passwords:"), column));
    countRow->addWidget(new QSpinBox(column));
    countRow->addStretch();
    parameters->addLayout(countRow);
    parameters->addWidget(new QPushButton(QStringLiteral("&Generate passwords"), column));
    parameters->addWidget(new QLabel(QString::fromUtf8("Strength: Good (\u2248 92 bits)"), column));
    auto* hints = new QLabel(column); // one line, kept while hidden
    QSizePolicy hintsPolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    hintsPolicy.setRetainSizeWhenHidden(true);
    hints->setSizePolicy(hintsPolicy);
    hints->hide();
    parameters->addWidget(hints);
    parameters->addStretch();
    column->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    row->addWidget(column);
    auto* list = new QPlainTextEdit(central);
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // As wide as a pass phrase of five nine-letter words, as the window's list.
    list->setMinimumWidth(list->fontMetrics().horizontalAdvance(QString(51, QLatin1Char('W'))) +
                          30);
    row->addWidget(list, 1);
    window.setCentralWidget(central);
    AddMenus(window);
    window.resize(QSize(600, 389).expandedTo(window.minimumSizeHint()));
    window.show();
    return QApplication::exec();
}
