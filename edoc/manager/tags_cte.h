#pragma once
// The tag queries of the CT-e text: each column alias a TX2 field name (layout element, "_", its row in
// the layout), each row one occurrence, the last column a key that never becomes a line.
namespace edoc::manager::tags {

// The document fields of every layout (parameters id_cte, hashCSRT; REFORMA_TRIBUTARIA_ATIVA 1 writes the
// consumption-tax reform's fields and the document total; NOMES_HOMOLOGACAO_400 1 names the 4.00 parties
// outside production with the homologation text, 0 with the sender's name).
extern const char* const Q_TagsCTe;
// The groups, each with the parameter id_cte, in the order the text writes them.
extern const char* const Q_TagsCTeInfNFe;
extern const char* const Q_TagsCTeInfOutros;
extern const char* const Q_TagsCTeCompPrest;
extern const char* const Q_TagsCTeCarga;
extern const char* const Q_TagsCTeSeguro;
extern const char* const Q_CTeDocAnteeriorEmissor;
extern const char* const Q_CteDocAnterior;
extern const char* const Q_TagsCTeDocMultimodal;
extern const char* const Q_TagsCTeComplemento;
extern const char* const Q_TagsCTeComplementoCompPrest;  // id_cte_complemento
extern const char* const Q_TagsCTeValePedagio;
extern const char* const Q_TagsCTeVeiculos;
extern const char* const Q_TagsCTeMotoristas;
// The billing e-mails of the party the CT-e's taker role names: ENTIDADE, ID_ENTIDADE, NOME, EMAIL.
extern const char* const Q_EnvEmail;

}  // namespace edoc::manager::tags
