#pragma once
// The first-generation certificates of the Selvor and Dravik plants: twelve item lines a page from row 11,
// the closing block on rows 24 to 34 of every page, "CONTINUA..." on the pages a certificate goes on from.
#include <QString>

class TF_CertificadoInspecao;

enum class PlantaPrimeiraGeracao { Selvor, SelvorNorte, Dravik };

void imprimirCertificadoPrimeiraGeracao(TF_CertificadoInspecao* janela, PlantaPrimeiraGeracao planta);

// The composition of the selected orders' notes (orders of id list key 0): one row per note and product,
// split by the product's certificate composition; with `dravik`, also each note's row count (QTDE_ITEM_NOTA)
// and the order's certificate observation.
QString sqlComposicaoCertificado(bool dravik);
// Its FROM and WHERE: the selected orders' notes in 'G' or 'I' with client, company, load, items, order,
// product and (outer) certificate composition.
QString sqlOrigemComposicao();

// The plant's fixed sender city and firm name (settings certificados/cidadeRemetente and
// certificados/razaoSocialEmbarcador; empty: no fixed sender).
QString cidadeRemetenteFixa();
QString razaoSocialEmbarcadorFixa();
