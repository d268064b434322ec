// The lists tree: every URL list with its addresses, on the left panel's "Lists" tab.
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>

#include "app/forms.h"
#include "collections/date_time_text.h"
#include "collections/list_fields.h"
#include "collections/list_membership.h"
#include "mainwindow/event_hook.h"
#include "mainwindow/history_delegate.h"
#include "mainwindow/lists_tree_item.h"
#include "mainwindow/quillon1.h"
#include "platform/dialogs/dialog_service.h"
#include "tables/opener.h"

using namespace quillon::lists;
using namespace quillon::liststree;

namespace {

const QString kIndent(7, u' ');
const QString kSeparator = QStringLiteral(" - ");

// The list's own picture when its file can be read, else the ball.
QIcon listIcon(const QVariant& iconPath) {
    const QString path = iconPath.toString();
    if (!path.trimmed().isEmpty() && QFileInfo::exists(path)) {
        const QPixmap picture(path);
        if (!picture.isNull()) return QIcon(picture);
    }
    return QIcon(TQuillon1::ballPicture());
}

}  // namespace

void TQuillon1::wireListsTree() {
    TreeView1->setItemDelegate(new quillon::HistoryDelegate(TreeView1));
    TreeView1->setUniformRowHeights(true);
    TreeView1->setIconSize(quillon::HistoryDelegate::kPicture.size());
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this,
            [this] { quillon::guarded([this] { TreeView1DblClick(); }); });
    quillon::EventHook::install(TreeView1, [this](QEvent* event) {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Delete) return false;
        quillon::guarded([this, key] { TreeView1KeyDown(key); });
        return true;
    });
    connect(TabControl1, &QTabWidget::currentChanged, this,
            [this] { quillon::guarded([this] { TabControl1Change(); }); });
}

void TQuillon1::LoadTreeView1() {
    if (!AddList1) return;
    quillon::Table& lists = AddList1->ClientDataSet1;
    lists.first();
    TreeView1->clear();
    TreeView1->setUpdatesEnabled(false);
    const AddressesByList addresses = groupByList(readAddressRows(AddList1->ClientDataSet2));
    for (; !lists.eof(); lists.next()) {
        const QString listName = lists.field(DefListName).toString();
        const QIcon icon = listIcon(lists.field(DefIconPath));
        const QString label = kIndent + listName + kSeparator +
                              lists.field(DefListDesc).toString() + kSeparator +
                              quillon::dateTimeText(lists.field(DefDateCreated));
        QTreeWidgetItem* listNode =
            AddToTreeView1(label, icon, nullptr, lists.field(DefID), listName, QString());
        for (const AddressRow& row : addresses.value(listKey(listName))) {
            const QString url = row.url.toString();
            AddToTreeView1(kIndent + url + kSeparator + quillon::dateTimeText(row.dateCreated),
                           icon, listNode, row.id, url, row.listName.toString());
        }
    }
    TreeView1->setUpdatesEnabled(true);
    TreeView1->expandAll();

    // Every rebuild leaves the left panel one pixel wider.
    QList<int> sizes = Splitter1->sizes();
    if (sizes.size() == 2 && sizes[1] > 1) {
        ++sizes[0];
        --sizes[1];
        Splitter1->setSizes(sizes);
    }
}

QTreeWidgetItem* TQuillon1::AddToTreeView1(const QString& label, const QIcon& icon,
                                           QTreeWidgetItem* listNode, const QVariant& id,
                                           const QString& tagString, const QString& styleName) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, label);
    item->setIcon(0, icon);
    item->setData(0, TagStringRole, tagString);
    item->setData(0, TagRole, id);
    if (listNode) {
        item->setData(0, StyleNameRole, styleName);
        listNode->addChild(item);
    } else {
        TreeView1->addTopLevelItem(item);
    }
    return item;
}

void TQuillon1::TabControl1Change() {
    if (TabControl1->currentWidget() == TabItem2 && REFRESHLIST_FLG) LoadTreeView1();
}

void TQuillon1::TreeView1DblClick() {
    const QTreeWidgetItem* item = TreeView1->currentItem();
    if (TreeView1->topLevelItemCount() == 0 || !item || !item->parent()) return;
    Edit1->setEditText(item->data(0, TagStringRole).toString());
    CURWIN_URLNAME = item->data(0, StyleNameRole).toString();
    GoBtnClick();
}

void TQuillon1::TreeView1KeyDown(int key) {
    QTreeWidgetItem* item = TreeView1->currentItem();
    if (TreeView1->topLevelItemCount() == 0 || !item || !item->parent()) return;
    if (key != Qt::Key_Delete || !AddList1) return;
    const QString address = item->data(0, TagStringRole).toString();
    if (quillon::DialogService::instance().askWarning(
            this, "Do you want to Delete - " + address + " from the List ?") ==
        quillon::DialogService::Answer::No) {
        return;
    }
    // A node left from an earlier rebuild deletes nothing when its row has changed since.
    quillon::Table& addresses = AddList1->ClientDataSet2;
    addresses.setFilter({});
    if (addresses.locate({"ID", "ListName", "URL"},
                         {item->data(0, TagRole), item->data(0, StyleNameRole), address})) {
        addresses.remove();
        delete item;
    }
}
