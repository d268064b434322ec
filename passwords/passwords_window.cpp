/*
 * Builds the password window over the store's table: labelled boxes, a mask button, a created-date
 * label, a hidden ID box, a row of command buttons, and a grid fed by a TableGridModel. The
 * store's opened signal leads to showOpenedTable, which copies the rows, puts the store on its
 * first site or a new one, and draws everything. siteStarted updates the date label. Typing marks
 * a box; leaving it or pressing a button commits it to the table. Style and grid text colour
 * follow the settings store once setSettingsStore has been called.
 */
#include "passwords/passwords_window.h"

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

#include "passwords/mask_picture.h"
#include "passwords/password_fields.h"
#include "platform/forms/form_parts.h"
#include "platform/grid/table_grid_model.h"
#include "settings/settings_store.h"
#include "settings/worn_style.h"
#include "tables/opener.h"

using namespace quillon::passwordfields;

PasswordsWindow::PasswordsWindow(quillon::PasswordStore& store, QWidget* parent)
    : QWidget(parent, Qt::Window),
      passwordStore_(store),
      sites_(store.table()),
      typedInto_(sites_.schema().fields.size(), false) {
    setObjectName("Passwords1");
    setWindowTitle("Passwords");
    resize(780, 540);
    buildControls();
    connect(&passwordStore_, &quillon::PasswordStore::siteStarted, this,
            [this](const QDateTime& created) { createdLabel_->setText(dateText(created)); });
    connect(&passwordStore_, &quillon::PasswordStore::opened, this, [this] { showOpenedTable(); });
    // The signals are connected before this first open, so the open fills the window. A failed
    // open is caught by guarded.
    quillon::guarded([this] { passwordStore_.open(); });
}

PasswordsWindow::~PasswordsWindow() {
    // The controls outlive the members and still signal while they go (a box losing focus).
    for (QLineEdit* box : findChildren<QLineEdit*>()) box->disconnect(this);
    sitesGrid_->selectionModel()->disconnect(this);
}

using quillon::forms::addLabelledBox;

void PasswordsWindow::buildControls() {
    auto* boxes = new QGridLayout;
    siteNameBox_ = addLabelledBox(boxes, 0, "Edit1", "Web Site Name:");
    addressBox_ = addLabelledBox(boxes, 1, "Edit2", "Web Site URL:");
    userIdBox_ = addLabelledBox(boxes, 2, "Edit3", "User ID:");
    // Rows 0 to 3 of the box grid hold the four labelled boxes; column 2 of row 3 holds the mask
    // picture.
    passwordBox_ = addLabelledBox(boxes, 3, "Edit4", "Password:");
    passwordBox_->setEchoMode(QLineEdit::Password);
    maskPicture_ = new MaskPicture;
    maskPicture_->setObjectName("Image2");
    boxes->addWidget(maskPicture_, 3, 2);
    createdLabel_ = new QLabel;
    createdLabel_->setObjectName("Label5");
    // The text itself is announced: a fixed name would hide it.
    createdLabel_->setAccessibleDescription("Date created");
    boxes->addWidget(createdLabel_, 4, 1);
    // The hidden ID box is parented to the window but kept out of every layout. Its textChanged is
    // what refreshes the password box.
    rowIdBox_ = new QLineEdit(this);
    rowIdBox_->setObjectName("Edit5");
    rowIdBox_->hide();
    boxes->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    const auto newButton = [&](const QString& name, const QString& caption) {
        QPushButton* button = quillon::forms::newButton(name, caption);
        buttons->addWidget(button);
        return button;
    };
    QPushButton* addButton = newButton("AddPassBtn", "Add Password");
    QPushButton* saveButton = newButton("SavePassBtn", "Save Password");
    QPushButton* deleteButton = newButton("DeleteBtn", "Delete Password");
    QPushButton* editButton = newButton("EditListBtn", "Edit Password");
    QPushButton* nextButton = newButton("NextBtn", "Next");
    QPushButton* priorButton = newButton("PriorBtn", "Prior");
    QPushButton* goButton = newButton("GoBtn", "Go");
    QPushButton* helpButton = newButton("HelpBtn", "Help");
    buttons->addStretch();

    // dateText is passed in so the grid shows dates the same way as the created label.
    gridModel_ = new quillon::TableGridModel(sites_, dateText, this);
    sitesGrid_ = new QTableView;
    sitesGrid_->setObjectName("Grid1");
    sitesGrid_->setAccessibleName("Saved passwords");
    sitesGrid_->setModel(gridModel_);
    sitesGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    sitesGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    sitesGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sitesGrid_->horizontalHeader()->setSectionsMovable(true);
    sitesGrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    layout->addWidget(sitesGrid_, 1);

    for (const int field : {URLName, URL, UserID}) {
        QLineEdit* box = boundBox(field);
        // textEdited fires only for user typing, not for setText, so refilling a box never marks
        // it as typed.
        connect(box, &QLineEdit::textEdited, this, [this, field] { typedInto_[field] = true; });
        connect(box, &QLineEdit::editingFinished, this, [this, field] {
            // After a commit the grid is redrawn so it shows the typed value on the pending row.
            quillon::guarded([this, field] { commitBox(field); });
            showGrid();
        });
    }
    connect(rowIdBox_, &QLineEdit::textChanged, this, [this] { showRowPassword(); });
    connect(maskPicture_, &QAbstractButton::clicked, this, [this] { togglePasswordShown(); });
    connect(sitesGrid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Ignored while showGrid sets the current index itself.
                if (!showingRow_ && current.isValid()) gridRowChosen(current.row());
            });

    // The seven commands are wired by member pointer; Help is wired separately below.
    const std::pair<QPushButton*, void (PasswordsWindow::*)()> commands[] = {
        {addButton, &PasswordsWindow::addSite},       {saveButton, &PasswordsWindow::saveSite},
        {deleteButton, &PasswordsWindow::deleteSite}, {editButton, &PasswordsWindow::editSite},
        {nextButton, &PasswordsWindow::nextSite},     {priorButton, &PasswordsWindow::priorSite},
        {goButton, &PasswordsWindow::openSiteAddress}};
    for (const auto& [button, handler] : commands)
        connect(button, &QPushButton::clicked, this, handler);
    connect(helpButton, &QPushButton::clicked, this, [this] {
        // Help goes through runCommand too, so typed text is committed before the window emits
        // helpRequested.
        runCommand([this] { emit helpRequested("creating_and_saving_passwords.htm"); });
    });
}

void PasswordsWindow::showOpenedTable() {
    quillon::guarded([this] {
        // The rows are copied before startOnFirstSite, because it appends or edits a row and the
        // copy is taken while no row is pending.
        gridModel_->readRows();
        // Emptiness is checked before startOnFirstSite, because starting adds a row to an empty
        // table.
        const bool empty = sites_.active() && sites_.isEmpty();
        passwordStore_.startOnFirstSite();
        if (empty) siteNameBox_->setFocus();
    });
    showTable();
    // The ID and Password columns are hidden from the grid; the password is shown only in its
    // masked box.
    sitesGrid_->setColumnHidden(ID, true);
    sitesGrid_->setColumnHidden(Password, true);
    sitesGrid_->setColumnWidth(URLName, 150);
    sitesGrid_->setColumnWidth(URL, 200);
    sitesGrid_->setColumnWidth(UserID, 150);
    sitesGrid_->setColumnWidth(DateCreated, 150);
}

QString PasswordsWindow::dateText(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime)
        return QLocale().toString(value.toDateTime(), QLocale::ShortFormat);
    return value.toString();
}

void PasswordsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example a restore from minimised.
    // Only a show made by the program re-reads the style and the table.
    if (!event->spontaneous()) quillon::guarded([this] { prepareShowing(); });
}

void PasswordsWindow::prepareShowing() {
    wearMainStyle();
    // Another window (a restore) may have reopened the table while this one was hidden.
    showTable();
}

void PasswordsWindow::setSettingsStore(quillon::SettingsStore& settings) {
    settings_ = &settings;
    quillon::followStyle(settings, this, [this] { wearMainStyle(); });
}

void PasswordsWindow::wearMainStyle() {
    // Nothing is applied until setSettingsStore has been called.
    if (!settings_) return;
    setStyleSheet(settings_->styleSheet());
    // A colour of 0 is "no colour chosen", not transparent text.
    const quint32 colour = settings_->gridColour();
    // A nonzero value is read as ARGB; for example, 0xFF0000FF gives opaque blue.
    gridModel_->setTextColor(colour != 0 ? QColor::fromRgba(colour) : QColor());
}

// Runs each time the hidden ID box changes, so the password box follows the current row.
void PasswordsWindow::showRowPassword() { passwordBox_->setText(passwordStore_.currentPassword()); }

void PasswordsWindow::togglePasswordShown() {
    // Picture 0 means the password is masked, so a click shows it in clear and switches to picture
    // 1. The reverse happens on the next click.
    const bool showInClear = maskPicture_->shownPicture() == 0;
    maskPicture_->showPicture(showInClear ? 1 : 0);
    passwordBox_->setEchoMode(showInClear ? QLineEdit::Normal : QLineEdit::Password);
    // showPicture does not repaint on its own, so the repaint is asked for here.
    maskPicture_->update();
}
