/*
 * Shows the contact store's table in a read-only grid above two boxes bound to the EMailName and
 * DateCreated fields, with buttons that drive the store. Changes go through runCommand: typed
 * boxes are committed first, the command runs inside quillon::guarded, and showTable then rereads
 * the grid and refills the boxes from the current row. The store's changed signal also triggers
 * showTable, except while a command runs, so a command repaints once at its end. Choosing a grid
 * row moves the store to that row's ID through a queued call, and showingRow_ keeps the grid's own
 * selection updates from counting as a choice. The table opens on each show the program asks for
 * and closes on each close event.
 */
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

#include "mail/grid_text_colour.h"
#include "platform/forms/form_parts.h"
#include "platform/grid/table_grid_model.h"
#include "settings/settings_store.h"
#include "settings/worn_style.h"
#include "tables/opener.h"

using Contact = quillon::mail::ContactStore;

namespace {

QString dateText(const QVariant& value) {
    // The grid model gets this to turn date values into text in the user's locale, in its short
    // date and time form.
    return QLocale().toString(value.toDateTime(), QLocale::ShortFormat);
}

}  // namespace

AddressBook::AddressBook(quillon::mail::ContactStore& store, QWidget* parent)
    : QWidget(parent, Qt::Window),
      contactStore_(store),
      contacts_(store.table()),
      typedInto_(Contact::LastUpdated + 1) {
    setObjectName("EMailAddr1");
    setWindowTitle("EMail Contacts");
    buildControls();
    // The layout keeps the width at least what the buttons of the worn style need, so a style
    // with wide buttons widens the window rather than cutting their captions.
    setFixedHeight(kHeight);
    resize(kWidth, kHeight);
    // The store emits changed after each step; during a command these are skipped so that boxes
    // not yet committed keep their typed text until the command ends.
    connect(&contactStore_, &Contact::changed, this, [this] {
        if (!runningCommand_) showTable();
    });
}

AddressBook::~AddressBook() {
    // A box losing its focus while the window goes must not reach the members already gone.
    for (QLineEdit* box : findChildren<QLineEdit*>()) box->disconnect(this);
}

void AddressBook::buildControls() {
    auto* boxes = new QGridLayout;
    // Each label sits in row 0 above its box in row 1 of the given column, and is the buddy of
    // that box.
    const auto addBox = [&](int column, const QString& name, const QString& caption) {
        auto* box = new QLineEdit;
        box->setObjectName(name);
        auto* label = new QLabel(caption);
        label->setBuddy(box);
        boxes->addWidget(label, 0, column);
        boxes->addWidget(box, 1, column);
        return box;
    };
    nameBox_ = addBox(0, "Edit1", "To EMail Name");
    addressBox_ = addBox(1, "Edit2", "To EMail Address");

    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const QString& name, const QString& caption) {
        QPushButton* button = quillon::forms::newButton(name, caption);
        buttons->addWidget(button);
        return button;
    };
    selectButton_ = addButton("SelectBtn", "Select");
    newButton_ = addButton("AddBtn", "New");
    saveButton_ = addButton("SaveBtn", "Save");
    deleteButton_ = addButton("DelBtn", "Delete");
    cancelButton_ = addButton("CancelBtn", "Cancel");
    helpButton_ = addButton("HelpBtn", "Help");

    gridModel_ = new quillon::TableGridModel(contacts_, dateText, this);
    contactsGrid_ = new QTableView;
    contactsGrid_->setObjectName("Grid1");
    contactsGrid_->setAccessibleName("Contacts");
    contactsGrid_->setModel(gridModel_);
    contactsGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    contactsGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid only picks rows; all editing goes through the two boxes.
    contactsGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Creation: the ID and the address columns hidden, name columns 150 wide.
    contactsGrid_->setColumnHidden(Contact::ID, true);
    contactsGrid_->setColumnHidden(Contact::DateCreated, true);
    contactsGrid_->setColumnWidth(Contact::EMailName, 150);
    contactsGrid_->setColumnWidth(Contact::EMailAddr, 150);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(contactsGrid_, 1);
    layout->addLayout(buttons);

    // textEdited fires only for the user's typing, not for setText, so refilling the boxes in
    // showTable never marks them as typed; editingFinished then commits through runCommand, which
    // also repaints the grid.
    for (const Contact::Field field : {Contact::EMailName, Contact::DateCreated}) {
        QLineEdit* box = boundBox(field);
        connect(box, &QLineEdit::textEdited, this, [this, field] { typedInto_[field] = true; });
        connect(box, &QLineEdit::editingFinished, this,
                [this, field] { runCommand([this, field] { commitBox(field); }); });
    }
    // currentRowChanged also fires when showTable sets the current index; showingRow_ drops those
    // so a repaint is not taken as the user's choice.
    connect(contactsGrid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!showingRow_ && current.isValid()) gridRowChosen(current.row());
            });
    const std::pair<QPushButton*, void (AddressBook::*)()> commands[] = {
        {selectButton_, &AddressBook::selectAddress},
        {newButton_, &AddressBook::newContact},
        {saveButton_, &AddressBook::saveShownContact},
        {deleteButton_, &AddressBook::deleteShownContact}};
    for (const auto& [button, handler] : commands)
        connect(button, &QPushButton::clicked, this, handler);
    connect(cancelButton_, &QPushButton::clicked, this, [this] { close(); });
    connect(helpButton_, &QPushButton::clicked, this,
            [this] { emit helpRequested(QStringLiteral("email_address_list.htm")); });
}

void AddressBook::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window, and do
    // not reopen the table.
    if (!event->spontaneous()) prepareShowing();
}

void AddressBook::closeEvent(QCloseEvent* event) {
    closeContacts();
    QWidget::closeEvent(event);
}

void AddressBook::setSettingsStore(quillon::SettingsStore& settings) {
    settings_ = &settings;
    quillon::followStyle(settings, this, [this] { wearMainStyle(); });
}

void AddressBook::wearMainStyle() {
    // Nothing to wear until setSettingsStore has run; prepareShowing calls this on each show as
    // well.
    if (!settings_) return;
    setStyleSheet(settings_->styleSheet());
    gridModel_->setTextColor(quillon::mail::gridTextColour(this, settings_->gridColour()));
}

void AddressBook::prepareShowing() {
    quillon::guarded([this] {
        wearMainStyle();
        nameBox_->setFocus();
        // open ends in changed, which repaints the boxes and grid here because no command is
        // running.
        contactStore_.open();  // shows the first contact
    });
}

void AddressBook::closeContacts() {
    // Closing drops a row still being typed and writes the posted ones.
    quillon::guarded([this] { contactStore_.close(); });
}

QLineEdit* AddressBook::boundBox(Contact::Field field) const {
    // Only the two bound fields have boxes; any other field gives null, so callers pass only these
    // two.
    return field == Contact::EMailName     ? nameBox_
           : field == Contact::DateCreated ? addressBox_
                                           : nullptr;
}

// Untyped boxes and unchanged text are skipped, so leaving a box without typing never starts
// editing the row; the flag is cleared before the write.
void AddressBook::commitBox(Contact::Field field) {
    if (!typedInto_[field]) return;
    typedInto_[field] = false;
    const QString text = boundBox(field)->text();
    if (text == contacts_.field(field).toString()) return;
    contactStore_.changeContact(field, text);
}

void AddressBook::commitBoundBoxes() {
    for (const Contact::Field field : {Contact::EMailName, Contact::DateCreated}) commitBox(field);
}

void AddressBook::runCommand(const std::function<void()>& command) {
    // A box losing its focus as the window closes finds the table closed: nothing to write.
    if (!contacts_.active()) return;
    // The boxes are shown once the whole command ran: a box not committed yet keeps its text.
    runningCommand_ = true;
    // Commit and command share one guard, so a failure while committing keeps the command from
    // running.
    quillon::guarded([&] {
        commitBoundBoxes();
        command();
    });
    runningCommand_ = false;
    showTable();
}

void AddressBook::showTable() {
    quillon::guarded([this] {
        gridModel_->readRows();
        showingRow_ = true;
        gridModel_->showCurrentRow();
        const int row = gridModel_->currentGridRow();
        // A negative row means no grid row matches the current row, so the selection is cleared
        // instead.
        if (row >= 0)
            contactsGrid_->setCurrentIndex(gridModel_->index(row, Contact::EMailName));
        else
            contactsGrid_->clearSelection();
        showingRow_ = false;
        for (const Contact::Field field : {Contact::EMailName, Contact::DateCreated}) {
            boundBox(field)->setText(contacts_.field(field).toString());
            typedInto_[field] = false;
        }
    });
}

void AddressBook::gridRowChosen(int gridRow) {
    // The ID is read at once, while the grid row still indexes the rows the grid showed when it
    // was clicked.
    const QVariant chosenId = gridModel_->valueAt(gridRow, Contact::ID);
    // The grid is rebuilt after the move, so the move waits until the grid's own click ends.
    QMetaObject::invokeMethod(
        this,
        [this, chosenId] {
            // A null ID, or the row already current, does nothing, so clicking the contact already
            // shown runs no command.
            if (chosenId.isNull() || chosenId == contacts_.field(Contact::ID)) return;
            runCommand([this, chosenId] { contactStore_.goToContact(chosenId); });
        },
        Qt::QueuedConnection);
}

void AddressBook::selectAddress() {
    // The box's text, saved or not.
    emit addressChosen(addressBox_->text());
    // close runs closeEvent, which closes the table after the address has gone out.
    close();
}

void AddressBook::newContact() {
    runCommand([this] {
        contactStore_.startContact();
        nameBox_->setFocus();
    });
}

void AddressBook::saveShownContact() {
    // The store posts only a row in Edit or Insert; in Browse this just repaints.
    runCommand([this] { contactStore_.saveContact(); });
}

void AddressBook::deleteShownContact() {
    runCommand([this] { contactStore_.deleteContact(); });
}
