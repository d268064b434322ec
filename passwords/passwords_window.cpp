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

#include "mainwindow/main_window.h"
#include "passwords/mask_picture.h"
#include "passwords/password_fields.h"
#include "platform/forms/form_parts.h"
#include "platform/grid/table_grid_model.h"
#include "settings/settings_store.h"
#include "settings/worn_style.h"
#include "tables/opener.h"

PasswordsWindow* Passwords1 = nullptr;

using namespace quillon::passwordfields;

PasswordsWindow::PasswordsWindow(quillon::PasswordStore& store, QWidget* parent)
    : QWidget(parent, Qt::Window),
      passwordStore(store),
      sites(store.table()),
      typedInto(sites.schema().fields.size(), false) {
    Passwords1 = this;
    setObjectName("Passwords1");
    setWindowTitle("Passwords");
    resize(780, 540);
    buildControls();
    connect(&passwordStore, &quillon::PasswordStore::siteStarted, this,
            [this](const QDateTime& created) { Label5->setText(dateText(created)); });
    connect(&passwordStore, &quillon::PasswordStore::opened, this, [this] { showOpenedTable(); });
    quillon::guarded([this] { passwordStore.open(); });
}

PasswordsWindow::~PasswordsWindow() {
    // The controls outlive the members and still signal while they go (a box losing focus).
    for (QLineEdit* box : findChildren<QLineEdit*>()) box->disconnect(this);
    Grid1->selectionModel()->disconnect(this);
}

using quillon::forms::addLabelledBox;

void PasswordsWindow::buildControls() {
    auto* boxes = new QGridLayout;
    Edit1 = addLabelledBox(boxes, 0, "Edit1", "Web Site Name:");
    Edit2 = addLabelledBox(boxes, 1, "Edit2", "Web Site URL:");
    Edit3 = addLabelledBox(boxes, 2, "Edit3", "User ID:");
    Edit4 = addLabelledBox(boxes, 3, "Edit4", "Password:");
    Edit4->setEchoMode(QLineEdit::Password);
    Image2 = new TMaskPicture;
    Image2->setObjectName("Image2");
    boxes->addWidget(Image2, 3, 2);
    Label5 = new QLabel;
    Label5->setObjectName("Label5");
    // The text itself is announced: a fixed name would hide it.
    Label5->setAccessibleDescription("Date created");
    boxes->addWidget(Label5, 4, 1);
    Edit5 = new QLineEdit(this);
    Edit5->setObjectName("Edit5");
    Edit5->hide();
    boxes->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const QString& name, const QString& caption) {
        QPushButton* button = quillon::forms::newButton(name, caption);
        buttons->addWidget(button);
        return button;
    };
    AddPassBtn = addButton("AddPassBtn", "Add Password");
    SavePassBtn = addButton("SavePassBtn", "Save Password");
    DeleteBtn = addButton("DeleteBtn", "Delete Password");
    EditListBtn = addButton("EditListBtn", "Edit Password");
    NextBtn = addButton("NextBtn", "Next");
    PriorBtn = addButton("PriorBtn", "Prior");
    GoBtn = addButton("GoBtn", "Go");
    HelpBtn = addButton("HelpBtn", "Help");
    buttons->addStretch();

    gridModel = new quillon::TableGridModel(sites, dateText, this);
    Grid1 = new QTableView;
    Grid1->setObjectName("Grid1");
    Grid1->setAccessibleName("Saved passwords");
    Grid1->setModel(gridModel);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->horizontalHeader()->setSectionsMovable(true);
    Grid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    layout->addWidget(Grid1, 1);

    for (const int field : {URLName, URL, UserID}) {
        QLineEdit* box = boundBox(field);
        connect(box, &QLineEdit::textEdited, this, [this, field] { typedInto[field] = true; });
        connect(box, &QLineEdit::editingFinished, this, [this, field] {
            quillon::guarded([this, field] { commitBox(field); });
            showGrid();
        });
    }
    connect(Edit5, &QLineEdit::textChanged, this, [this] { Edit5Change(); });
    connect(Image2, &QAbstractButton::clicked, this, [this] { Image2Click(); });
    connect(Grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!showingRow && current.isValid()) Grid1RowChosen(current.row());
            });

    const std::pair<QPushButton*, void (PasswordsWindow::*)()> commands[] = {
        {AddPassBtn, &PasswordsWindow::AddPassBtnClick},
        {SavePassBtn, &PasswordsWindow::SavePassBtnClick},
        {DeleteBtn, &PasswordsWindow::DeleteBtnClick},
        {EditListBtn, &PasswordsWindow::EditListBtnClick},
        {NextBtn, &PasswordsWindow::NextBtnClick},
        {PriorBtn, &PasswordsWindow::PriorBtnClick},
        {GoBtn, &PasswordsWindow::GoBtnClick},
        {HelpBtn, &PasswordsWindow::HelpBtnClick}};
    for (const auto& [button, handler] : commands)
        connect(button, &QPushButton::clicked, this, handler);
}

void PasswordsWindow::showOpenedTable() {
    quillon::guarded([this] {
        gridModel->readRows();
        const bool empty = sites.active() && sites.isEmpty();
        passwordStore.startOnFirstSite();
        if (empty) Edit1->setFocus();
    });
    showTable();
    Grid1->setColumnHidden(ID, true);
    Grid1->setColumnHidden(Password, true);
    Grid1->setColumnWidth(URLName, 150);
    Grid1->setColumnWidth(URL, 200);
    Grid1->setColumnWidth(UserID, 150);
    Grid1->setColumnWidth(DateCreated, 150);
}

QString PasswordsWindow::dateText(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime)
        return QLocale().toString(value.toDateTime(), QLocale::ShortFormat);
    return value.toString();
}

void PasswordsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) quillon::guarded([this] { FormShow(); });
}

void PasswordsWindow::FormShow() {
    wearMainStyle();
    // Another window (a restore) may have reopened the table while this one was hidden.
    showTable();
}

void PasswordsWindow::setSettingsStore(quillon::SettingsStore& settings) {
    settings_ = &settings;
    quillon::followStyle(settings, this, [this] { wearMainStyle(); });
}

void PasswordsWindow::wearMainStyle() {
    if (!settings_) return;
    setStyleSheet(settings_->styleSheet());
    // A colour of 0 is "no colour chosen", not transparent text.
    const quint32 colour = settings_->gridColour();
    gridModel->setTextColor(colour != 0 ? QColor::fromRgba(colour) : QColor());
}

void PasswordsWindow::Edit5Change() { Edit4->setText(passwordStore.currentPassword()); }

void PasswordsWindow::Image2Click() {
    if (Image2->Tag == 0) {
        Image2->showPicture(1);
        Image2->Tag = 1;
        Edit4->setEchoMode(QLineEdit::Normal);
    } else {
        Image2->showPicture(0);
        Image2->Tag = 0;
        Edit4->setEchoMode(QLineEdit::Password);
    }
    Image2->update();
}
