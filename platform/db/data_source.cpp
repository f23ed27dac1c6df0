/*
 * Passes a dataset's notifications to one optional handler and then to the listeners in the order
 * they were added. Changing the dataset moves the registration from the old one to the new, then
 * reports state before data.
 */
#include "platform/db/data_source.h"

#include "platform/db/query.h"

namespace db {

DataSource::DataSource(Query* ds) { setDataSet(ds); }

DataSource::~DataSource() {
    if (ds_) ds_->removeDataSource(this);
    const auto copy = listeners_;
    // Emptied before the calls, so a removeListener made from a destroy callback finds nothing to
    // remove.
    listeners_.clear();
    for (const auto& l : copy)
        if (l.destroyed) l.destroyed();
}

void DataSource::setDataSet(Query* ds) {
    if (ds_ == ds) return;
    if (ds_) ds_->removeDataSource(this);
    ds_ = ds;
    if (ds_) ds_->addDataSource(this);
    notifyStateChange();
    notifyDataChange(nullptr);
}

int DataSource::addDataListener(std::function<void(Field*)> fn) {
    // All three kinds draw ids from one counter, so an id alone identifies the entry to remove.
    listeners_.append({nextId_, std::move(fn), {}, {}});
    return nextId_++;
}

int DataSource::addStateListener(std::function<void()> fn) {
    listeners_.append({nextId_, {}, std::move(fn), {}});
    return nextId_++;
}

int DataSource::addDestroyListener(std::function<void()> fn) {
    listeners_.append({nextId_, {}, {}, std::move(fn)});
    return nextId_++;
}

void DataSource::removeListener(int id) {
    for (int i = 0; i < listeners_.size(); ++i)
        if (listeners_[i].id == id) {
            listeners_.removeAt(i);
            return;
        }
}

void DataSource::notifyDataChange(Field* f) {
    if (!enabled) return;
    if (onDataChange) onDataChange(*this, f);
    // Looping over a copy lets a listener add or remove listeners; the next notification sees the
    // change.
    const auto copy = listeners_;
    for (const auto& l : copy)
        if (l.data) l.data(f);
}

void DataSource::notifyStateChange() {
    if (!enabled) return;
    if (onStateChange) onStateChange(*this);
    const auto copy = listeners_;
    for (const auto& l : copy)
        if (l.state) l.state();
}

}  // namespace db
