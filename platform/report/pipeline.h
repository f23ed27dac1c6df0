#pragma once
// What a band report reads its rows through. The database layer's queries get an adapter; tests and
// in-memory tables use MemoryPipeline.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace report {

class DataPipeline {
  public:
    explicit DataPipeline(QString name = {}) : name_(std::move(name)) {}
    virtual ~DataPipeline() = default;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // Value of a field of the current row; names are matched without regard to case. An unknown field
    // throws std::runtime_error.
    virtual QVariant value(const QString& fieldName) const = 0;
    virtual QStringList fieldNames() const = 0;

    // The name report designs refer to the pipeline by ("RBpp_NotaFiscal").
    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    // Every field of the current row, by the pipeline's own field names.
    QVariantMap currentRow() const;

  private:
    QString name_;
};

class MemoryPipeline : public DataPipeline {
  public:
    MemoryPipeline() = default;
    // Rows as maps; the field names are `fields`, or the keys of the first row when `fields` is empty.
    explicit MemoryPipeline(QList<QVariantMap> rows, QStringList fields = {}, QString name = {});

    void setRows(QList<QVariantMap> rows, QStringList fields = {});
    void append(const QVariantMap& row) { rows_.append(row); }
    int rowCount() const { return int(rows_.size()); }
    int position() const { return pos_; }

    void first() override { pos_ = 0; }
    void next() override {
        if (pos_ < rows_.size()) ++pos_;
    }
    bool eof() const override { return pos_ >= rows_.size(); }
    QVariant value(const QString& fieldName) const override;
    QStringList fieldNames() const override { return fields_; }

  private:
    QList<QVariantMap> rows_;
    QStringList fields_;
    qsizetype pos_ = 0;
};

}  // namespace report
