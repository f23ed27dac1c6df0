#pragma once
// What controls and detail queries bind to: a dataset plus notifications of data and state changes.
// One data source may be shared by several windows.
#include <QList>
#include <functional>

namespace db {

class Query;
class Field;

class DataSource {
public:
    explicit DataSource(Query* ds = nullptr);
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    Query* dataSet() const { return ds_; }
    void setDataSet(Query* ds);
    bool autoEdit = true;
    bool enabled = true;

    // Called on every scroll and change: field is the changed field, or nullptr when the whole row or the
    // state changed.
    std::function<void(DataSource&, Field*)> onDataChange;
    std::function<void(DataSource&)> onStateChange;

    // Listeners added by controls and detail queries (several per source). Returns an id for removal.
    int addDataListener(std::function<void(Field*)> fn);
    int addStateListener(std::function<void()> fn);
    // Called when the source is destroyed: whoever holds a pointer to it drops it (without removing its
    // listeners: they go with the source).
    int addDestroyListener(std::function<void()> fn);
    void removeListener(int id);

    // Called by the dataset.
    void notifyDataChange(Field* f);
    void notifyStateChange();

private:
    Query* ds_ = nullptr;
    struct Listener {
        int id;
        std::function<void(Field*)> data;
        std::function<void()> state;
        std::function<void()> destroyed;
    };
    QList<Listener> listeners_;
    int nextId_ = 1;
};

}  // namespace db
