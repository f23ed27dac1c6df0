#pragma once
// The homologation seal of a bank account and charging species: while the pair is in homologation every
// slip stores a seal of the slip settings in force; once homologated, every slip compares the current
// settings with the stored seal and writes each changed setting as a divergence.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Query;
}
class TF_eDocImpressaoBoleto;

struct THomologacaoBoleto {
    double Id_homologacao_boleto = 0;
    QVariant Homologado;
    QString Chave_boleto;
    QString Data_chave_boleto;
    QString Usuario_chave_boleto;
    QString Versao_chave_boleto;
    QString Descricao_conta;
    double Sequencial_titulo_receber = 0;
    double Id_especie_cobranca = 0;
    double sequencial_conta_corrente = 0;
};

extern THomologacaoBoleto HomologacaoAtual;

void ValidarHomologacaoBoleto(TF_eDocImpressaoBoleto& janela);
// With an account and species: the divergences of that pair only.
bool ExisteDivergenciaHomologacao(double conta = -1, double especie = -1);
QString MontarChaveHomologacao(db::Query& boleto, db::Query& financeiro, db::Query& vendas,
                               const QString& dadosAgencia, const QString& postoAgencia,
                               const QString& observacao);
THomologacaoBoleto CarregarHomologacaoBoleto(double conta, double especie);
void LimparHomologacaoBoleto();
// Removes the divergences of the current pair (its account and species) only: a check never removes what
// another account's check wrote.
void ExcluirDivergenciasHomologacao();
void GravarChaveHomologacao(const QString& chaveCifrada);
void CompararChaveHomologacao(const QString& chave);
void RegistrarDivergenciasChave(const QStringList& antigos, const QStringList& novos);
void InserirDivergenciaHomologacao(const QString& rotulo, const QString& antigo, const QString& novo);
// The labels of the 58 seal positions, in order.
const QStringList& RotulosChaveHomologacao();
