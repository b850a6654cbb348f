// Handles over Qt list, text and picture controls with the run time's filling rules (see ListFill.h).
#include "platform/controls/ListFill.h"

#include "platform/core/RuntimeError.h"
#include "platform/core/VbNum.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextEdit>

namespace kp {

namespace {

constexpr long kInvalidUseOfNull = 94;
constexpr long kInvalidArrayIndex = 381;
constexpr long kInvalidPicture = 481;

[[noreturn]] void noControl()
{
    raise(err::NoObject, QStringLiteral("ListFill"), QStringLiteral("Das Steuerelement fehlt."));
}

int32_t toItemData(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        raise(kInvalidUseOfNull, QStringLiteral("ListFill"), QStringLiteral("Unzulässige Verwendung von Null"));
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;
    case QMetaType::QString: return CLng(CDblProgrammtext(value.toString()));
    default:
        break;
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        raise(err::TypeMismatch, QStringLiteral("ListFill"));
    return CLng(d);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// ListFill

ListFill::ListFill(QComboBox* combo) : m_combo(combo) {}

ListFill::ListFill(QListWidget* list) : m_list(list) {}

QWidget* ListFill::widget() const
{
    if (m_combo)
        return m_combo;
    return m_list;
}

void ListFill::Clear()
{
    if (m_combo) {
        m_combo->clear();
    } else if (m_list) {
        m_list->clear();
    } else {
        noControl();
    }
    m_newIndex = -1;
}

void ListFill::AddItem(const QString& text, int index)
{
    const int count = ListCount();
    if (index < 0 || index > count)
        index = count;
    if (m_combo) {
        // A combo box selects its first entry by itself; the fillers expect no selection until they set one.
        const int before = m_combo->currentIndex();
        const QSignalBlocker block(m_combo);
        m_combo->insertItem(index, text, QVariant(0));
        const int keep = before < 0 ? -1 : (before >= index ? before + 1 : before);
        m_combo->setCurrentIndex(keep);
    } else {
        auto* item = new QListWidgetItem(text);
        item->setData(Qt::UserRole, QVariant(0));
        const int before = m_list->currentRow();
        const QSignalBlocker block(m_list);
        m_list->insertItem(index, item);
        m_list->setCurrentRow(before < 0 ? -1 : (before >= index ? before + 1 : before));
    }
    m_newIndex = index;
}

int ListFill::ListCount() const
{
    if (m_combo)
        return m_combo->count();
    if (m_list)
        return m_list->count();
    noControl();
}

QString ListFill::List(int index) const
{
    checkIndex(index);
    return m_combo ? m_combo->itemText(index) : m_list->item(index)->text();
}

void ListFill::checkIndex(int index) const
{
    if (index < 0 || index >= ListCount())
        raise(kInvalidArrayIndex, QStringLiteral("ListFill"), QStringLiteral("Ungültiger Index für Eigenschaftenfeld"));
}

int32_t ListFill::ItemData(int index) const
{
    checkIndex(index);
    const QVariant v = m_combo ? m_combo->itemData(index) : m_list->item(index)->data(Qt::UserRole);
    return v.toInt();
}

void ListFill::setItemData(int index, const QVariant& value)
{
    checkIndex(index);
    const int32_t data = toItemData(value);
    if (m_combo)
        m_combo->setItemData(index, QVariant(data));
    else
        m_list->item(index)->setData(Qt::UserRole, QVariant(data));
}

int ListFill::ListIndex() const
{
    if (m_combo)
        return m_combo->currentIndex();
    if (m_list)
        return m_list->currentRow();
    noControl();
}

void ListFill::setListIndex(int index)
{
    if (index < -1 || index >= ListCount())
        raise(kInvalidArrayIndex, QStringLiteral("ListFill"), QStringLiteral("Ungültiger Index für Eigenschaftenfeld"));
    const bool same = index == ListIndex();
    if (m_combo) {
        m_combo->setCurrentIndex(index);
        // The run time raised the selection event also when the entry stayed; Qt does not.
        if (same && index >= 0)
            emit m_combo->currentIndexChanged(index);
    } else {
        m_list->setCurrentRow(index);
        if (same && index >= 0)
            emit m_list->currentRowChanged(index);
    }
}

QString ListFill::Text() const
{
    const int i = ListIndex();
    return i < 0 ? QString() : List(i);
}

bool ListFill::Enabled() const
{
    const QWidget* w = widget();
    if (!w)
        noControl();
    return w->isEnabled();
}

void ListFill::setEnabled(bool enabled)
{
    QWidget* w = widget();
    if (!w)
        noControl();
    w->setEnabled(enabled);
}

// ---------------------------------------------------------------------------------------------------------
// TextFill

TextFill::TextFill(QLabel* label) : m_label(label) {}
TextFill::TextFill(QLineEdit* edit) : m_line(edit) {}
TextFill::TextFill(QTextEdit* edit) : m_text(edit) {}
TextFill::TextFill(QPlainTextEdit* edit) : m_plain(edit) {}

QString TextFill::Text() const
{
    if (m_label)
        return m_label->text();
    if (m_line)
        return m_line->text();
    if (m_text)
        return m_text->toPlainText();
    if (m_plain)
        return m_plain->toPlainText();
    noControl();
}

void TextFill::setText(const QString& text)
{
    if (m_label)
        m_label->setText(text);
    else if (m_line)
        m_line->setText(text);
    else if (m_text)
        m_text->setPlainText(text);
    else if (m_plain)
        m_plain->setPlainText(text);
    else
        noControl();
}

// ---------------------------------------------------------------------------------------------------------
// PictureFill

QString findFileNoCase(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.exists())
        return path;
    const QDir dir = fi.absoluteDir();
    if (!dir.exists())
        return path;
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& n : names) {
        if (n.compare(fi.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(n);
    }
    return path;
}

PictureFill::PictureFill(QLabel* box) : m_box(box) {}

void PictureFill::LoadPicture(const QString& path)
{
    if (!m_box)
        noControl();
    const QString file = findFileNoCase(path);
    const QFileInfo fi(file);
    if (!fi.absoluteDir().exists())
        raise(err::PathNotFound, QStringLiteral("LoadPicture"), QStringLiteral("Pfad nicht gefunden: %1").arg(path));
    if (!fi.isFile())
        raise(err::FileNotFound, QStringLiteral("LoadPicture"), QStringLiteral("Datei nicht gefunden: %1").arg(path));
    QImageReader reader(file);
    const QImage img = reader.read();
    if (img.isNull())
        raise(kInvalidPicture, QStringLiteral("LoadPicture"), QStringLiteral("Ungültiges Bild: %1").arg(path));
    m_box->setPixmap(QPixmap::fromImage(img));
}

bool PictureFill::hasPicture() const
{
    if (!m_box)
        noControl();
    return !m_box->pixmap().isNull();
}

void PictureFill::clearPicture()
{
    if (!m_box)
        noControl();
    m_box->clear();
}

bool PictureFill::Visible() const
{
    if (!m_box)
        noControl();
    // The box's own setting, also while its window is not shown.
    return !m_box->isHidden();
}

void PictureFill::setVisible(bool visible)
{
    if (!m_box)
        noControl();
    m_box->setVisible(visible);
}

} // namespace kp
