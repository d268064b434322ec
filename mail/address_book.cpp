#include "mail/address_book.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include "help/help_window.h"
#include "mail/address_handover.h"
#include "mail/grid_text_colour.h"
#include "mainwindow/main_window.h"
#include "platform/forms/form_parts.h"
#include "platform/grid/table_grid_model.h"
#include "settings/settings_store.h"
#include "settings/worn_style.h"
#include "tables/opener.h"

AddressBook* EMailAddr1 = nullptr;

using Contact = quillon::mail::ContactStore;

namespace {

QString dateText(const QVariant& value) {
    return QLocale().toString(value.toDateTime(), QLocale::ShortFormat);
}

}  // namespace

AddressBook::AddressBook(quillon::mail::ContactStore& store, QWidget* parent)
    : QWidget(parent, Qt::Window),
      contactStore(store),
      contacts(store.table()),
      typedInto(Contact::LastUpdated + 1) {
    EMailAddr1 = this;
    setObjectName("EMailAddr1");
    setWindowTitle("EMail Contacts");
    buildControls();
    // The layout keeps the width at least what the buttons of the worn style need, so a style
    // with wide buttons widens the window rather than cutting their captions.
    setFixedHeight(kHeight);
    resize(kWidth, kHeight);
    connect(&contactStore, &Contact::changed, this, [this] {
        if (!runningCommand) showTable();
    });
}

AddressBook::~AddressBook() {
    // A box losing its focus while the window goes must not reach the members already gone.
    for (QLineEdit* box : findChildren<QLineEdit*>()) box->disconnect(this);
    if (EMailAddr1 == this) EMailAddr1 = nullptr;
}

void AddressBook::buildControls() {
    auto* boxes = new QGridLayout;
    const auto addBox = [&](int column, const QString& name, const QString& caption) {
        auto* box = new QLineEdit;
        box->setObjectName(name);
        auto* label = new QLabel(caption);
        label->setBuddy(box);
        boxes->addWidget(label, 0, column);
        boxes->addWidget(box, 1, column);
        return box;
    };
    Edit1 = addBox(0, "Edit1", "To EMail Name");
    Edit2 = addBox(1, "Edit2", "To EMail Address");

    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const QString& name, const QString& caption) {
        QPushButton* button = quillon::forms::newButton(name, caption);
        buttons->addWidget(button);
        return button;
    };
    SelectBtn = addButton("SelectBtn", "Select");
    AddBtn = addButton("AddBtn", "New");
    SaveBtn = addButton("SaveBtn", "Save");
    DelBtn = addButton("DelBtn", "Delete");
    CancelBtn = addButton("CancelBtn", "Cancel");
    HelpBtn = addButton("HelpBtn", "Help");

    gridModel = new quillon::TableGridModel(contacts, dateText, this);
    Grid1 = new QTableView;
    Grid1->setObjectName("Grid1");
    Grid1->setAccessibleName("Contacts");
    Grid1->setModel(gridModel);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Creation: the ID and the address columns hidden, name columns 150 wide.
    Grid1->setColumnHidden(Contact::ID, true);
    Grid1->setColumnHidden(Contact::DateCreated, true);
    Grid1->setColumnWidth(Contact::EMailName, 150);
    Grid1->setColumnWidth(Contact::EMailAddr, 150);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(Grid1, 1);
    layout->addLayout(buttons);

    for (const Contact::Field field : {Contact::EMailName, Contact::DateCreated}) {
        QLineEdit* box = boundBox(field);
        connect(box, &QLineEdit::textEdited, this, [this, field] { typedInto[field] = true; });
        connect(box, &QLineEdit::editingFinished, this,
                [this, field] { runCommand([this, field] { commitBox(field); }); });
    }
    connect(Grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!showingRow && current.isValid()) Grid1RowChosen(current.row());
            });
    const std::pair<QPushButton*, void (AddressBook::*)()> commands[] = {
        {SelectBtn, &AddressBook::SelectBtnClick}, {AddBtn, &AddressBook::AddBtnClick},
        {SaveBtn, &AddressBook::SaveBtnClick},     {DelBtn, &AddressBook::DelBtnClick},
        {CancelBtn, &AddressBook::CancelBtnClick}, {HelpBtn, &AddressBook::HelpBtnClick}};
    for (const auto& [button, handler] : commands)
        connect(button, &QPushButton::clicked, this, handler);
}

void AddressBook::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void AddressBook::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

void AddressBook::setSettingsStore(quillon::SettingsStore& settings) {
    settings_ = &settings;
    quillon::followStyle(settings, this, [this] { wearMainStyle(); });
}

void AddressBook::wearMainStyle() {
    if (!settings_) return;
    setStyleSheet(settings_->styleSheet());
    gridModel->setTextColor(quillon::mail::gridTextColour(this, settings_->gridColour()));
}

void AddressBook::FormShow() {
    quillon::guarded([this] {
        wearMainStyle();
        Edit1->setFocus();
        contactStore.open();  // shows the first contact
    });
}

void AddressBook::FormClose() {
    // Closing drops a row still being typed and writes the posted ones.
    quillon::guarded([this] { contactStore.close(); });
}

QLineEdit* AddressBook::boundBox(Contact::Field field) const {
    return field == Contact::EMailName ? Edit1 : field == Contact::DateCreated ? Edit2 : nullptr;
}

void AddressBook::commitBox(Contact::Field field) {
    if (!typedInto[field]) return;
    typedInto[field] = false;
    const QString text = boundBox(field)->text();
    if (text == contacts.field(field).toString()) return;
    contactStore.changeContact(field, text);
}

void AddressBook::commitBoundBoxes() {
    for (const Contact::Field field : {Contact::EMailName, Contact::DateCreated}) commitBox(field);
}

void AddressBook::runCommand(const std::function<void()>& command) {
    // A box losing its focus as the window closes finds the table closed: nothing to write.
    if (!contacts.active()) return;
    // The boxes are shown once the whole command ran: a box not committed yet keeps its text.
    runningCommand = true;
    quillon::guarded([&] {
        commitBoundBoxes();
        command();
    });
    runningCommand = false;
    showTable();
}

void AddressBook::showTable() {
    quillon::guarded([this] {
        gridModel->readRows();
        showingRow = true;
        gridModel->showCurrentRow();
        const int row = gridModel->currentGridRow();
        if (row >= 0)
            Grid1->setCurrentIndex(gridModel->index(row, Contact::EMailName));
        else
            Grid1->clearSelection();
        showingRow = false;
        for (const Contact::Field field : {Contact::EMailName, Contact::DateCreated}) {
            boundBox(field)->setText(contacts.field(field).toString());
            typedInto[field] = false;
        }
    });
}

void AddressBook::Grid1RowChosen(int gridRow) {
    const QVariant chosenId = gridModel->valueAt(gridRow, Contact::ID);
    // The grid is rebuilt after the move, so the move waits until the grid's own click ends.
    QMetaObject::invokeMethod(
        this,
        [this, chosenId] {
            if (chosenId.isNull() || chosenId == contacts.field(Contact::ID)) return;
            runCommand([this, chosenId] { contactStore.goToContact(chosenId); });
        },
        Qt::QueuedConnection);
}

void AddressBook::SelectBtnClick() {
    // The box's text, saved or not.
    quillon::mail::handOverAddress(Edit2->text());
    close();
}

void AddressBook::AddBtnClick() {
    runCommand([this] {
        contactStore.startContact();
        Edit1->setFocus();
    });
}

void AddressBook::SaveBtnClick() {
    runCommand([this] { contactStore.saveContact(); });
}

void AddressBook::DelBtnClick() {
    runCommand([this] { contactStore.deleteContact(); });
}

void AddressBook::CancelBtnClick() { close(); }

void AddressBook::HelpBtnClick() { HelpWindow::ShowHelp("email_address_list.htm"); }
