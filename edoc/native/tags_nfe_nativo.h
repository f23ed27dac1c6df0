#pragma once
// The component console's NF-e tag queries where its text differs from the shared ones: foreign trade from
// the foreign-trade view, the rural-producer notes of an incoming cattle note, the livestock transit guide,
// the drawback of an exported item, the returned note's item, and, while the consumption-tax reform is in
// force for the note, the government purchase and the reform totals of the header and each item's IBS/CBS
// group (ordinary or monophasic) and total. The last column of each query is its key.
#include <QStringList>
#include <QVariant>

#include "edoc/manager/gerador_nfe.h"

namespace edoc::native {

extern const char* const Q_TagsNFeExportacaoNativo;       // id_nota
extern const char* const Q_TagsNFeRefNotasProdutorNativo;  // id_nota
extern const char* const Q_TagsNFeReformaCabecalho;        // id_nota
extern const char* const Q_TagsNFeItemReforma;             // id_item_nota
extern const char* const Q_TagsNFeItemReformaMonofasica;   // id_item_nota
extern const char* const Q_NFeTagsGTANativo;               // ID_NOTA_FISCAL
extern const char* const Q_TagsNFeItemExportacaoNativo;    // id_item_nota
extern const char* const Q_TagsNFeItemDfeRef;              // id_item_nota

// 1 when the reform is in force on the note's emission date; 0 also when the question fails.
int reformaTributariaAtiva(double idNota);
// The header's reform lines (government purchase, totals) when `reforma` is 1.
void adicionarReformaCabecalho(QStringList& linhas, double idNota, int reforma);
// The item's reform lines when `reforma` is 1.
void adicionarReformaItem(QStringList& linhas, const QVariant& idItem, int reforma);
// The transit guide's lines straight into the header; the item's export lines straight into the item.
void adicionarGTA(QStringList& linhas, double idNota);
void adicionarExportacaoItem(QStringList& linhas, const QVariant& idItem);

// This console's queries and lines on the shared NF-e writer's context.
void prepararContextoNFe(edoc::manager::ContextoNFe& contexto);

}  // namespace edoc::native
