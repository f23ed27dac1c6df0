#pragma once
// The reclassification a load's billing makes (items filled from another product's stock), told to the
// integration web API when the billing is undone.
#include <QString>

namespace edoc {

// An order of the load has an item filled from a product account (KORVA_VEN.CONTA_CORRENTE_PRODUTO) whose
// product has a material of some EFD item type, and the item has shipped batches.
bool romaneioPossuiReclassificacao(double sequencial_romaneio);

// Posts the load's reclassification ("FAT") with the operation when the load has one and the resource
// "Reclassificacao" of "ArdenoWebhooks" is enabled. Any failure, a refusal included, raises
// "Erro ao comunicar com o WebHooks " + CR + its text.
void enviarReclassificacaoWebhook(double sequencial_romaneio, const QString& operacao);

}  // namespace edoc
