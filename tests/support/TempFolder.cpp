/*
 * Ties a temporary folder to the object's lifetime and turns file failures into exceptions, so a
 * test stops at the step that failed.
 */
#include "TempFolder.h"

#include <QFile>
#include <stdexcept>

TempFolder::TempFolder() {
    // The member m_dir has already tried to create the folder here.
    if (!m_dir.isValid()) {
        throw std::runtime_error("cannot create a temporary folder");
    }
}

void TempFolder::Write(const QString& name, const QByteArray& bytes) const {
    QFile file(FilePath(name));
    // Opening this way empties an existing file; a short write also throws.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write test file " + name.toStdString());
    }
}

QByteArray TempFolder::Read(const QString& name) const {
    QFile file(FilePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read test file " + name.toStdString());
    }
    return file.readAll();
}
