#pragma once
// Readers of the tax authority's answers as the fiscal-document components hand them back (XML text), the
// status codes' situation letters and the authority's date-times. Every reader compares element names
// exactly and walks children in document order; a later element of the same name wins. Text that is not
// well-formed XML raises.
#include <QDateTime>
#include <QString>

#include "framework/korva_documentos.h"

TRetornoManager lerRetornoStatusServico(const QString& xml);
TRetornoManager lerRetornoRecibo(const QString& xml);
TRetornoRecibo lerRetornoLote(const QString& xml, int quantidadeNotas);
TRetornoManager lerRetornoConsulta(const QString& xml);
TRetornoManager lerRetornoEvento(const QString& xml);
TRetornoManager lerRetornoEventoCTe(const QString& xml);
TRetornoManager lerRetornoInutilizacao(const QString& xml);
// Raises "656 - Consumo Indevido" when the authority blocked the emitter.
TRetEventos lerRetornoEventos(const QString& xml);

// The answer reshaped for the windows (document id, key parts, situation letter, EPEC).
TRetornoManager formatarRetornoConsulta(const TRetornoManager& retorno, double idDocumento);

QString situacaoPorCStat(int cStat);
QString situacaoEventoPorCStat(int cStat);
// "2024-03-05T14:07:09-03:00" -> "05/03/2024 14:07:09"
QString converterDataHoraSefaz(const QString& texto);
QString formatarDataHoraEvento(const QString& sufixo, const QDateTime& momento);
QString extrairTag(const QString& texto, const QString& abertura, const QString& fechamento);
// Raises on a code that is not a number.
QString descricaoTipoEvento(const QString& codigo);
