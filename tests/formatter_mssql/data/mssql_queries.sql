T-SQL queries the way applications write them: reports, lookups, paging, dashboards,
catalogue queries, XML and full-text searches. Each case below a line "@@@@" is one text;
every one must format, keep every token and format to the same text again.
@@@@
select * from dbo.Customers
@@@@
SELECT CustomerID, CompanyName, ContactName FROM Customers WHERE Country = 'Germany' ORDER BY CompanyName
@@@@
select top 10 o.OrderID, o.OrderDate, c.CompanyName
from Orders o
join Customers c on c.CustomerID = o.CustomerID
order by o.OrderDate desc
@@@@
SELECT TOP (@PageSize) p.ProductID, p.ProductName, p.UnitPrice
FROM dbo.Products AS p WITH (NOLOCK)
WHERE p.Discontinued = 0
  AND p.CategoryID = @CategoryID
ORDER BY p.ProductName;
@@@@
select top 5 percent with ties ProductName, UnitPrice from Products order by UnitPrice desc
@@@@
SELECT DISTINCT c.Country FROM Customers c WHERE c.Country IS NOT NULL
@@@@
select count(*) from [Order Details] where Quantity >= 10
@@@@
-- monthly sales report
SELECT YEAR(o.OrderDate) AS [Year],
       MONTH(o.OrderDate) AS [Month],
       SUM(od.UnitPrice * od.Quantity * (1 - od.Discount)) AS Revenue,
       COUNT(DISTINCT o.OrderID) AS Orders
FROM dbo.Orders o
INNER JOIN dbo.[Order Details] od ON od.OrderID = o.OrderID
WHERE o.OrderDate >= '19970101' AND o.OrderDate < '19980101'
GROUP BY YEAR(o.OrderDate), MONTH(o.OrderDate)
HAVING SUM(od.Quantity) > 100
ORDER BY [Year], [Month]
@@@@
select e.EmployeeID, e.LastName + ', ' + e.FirstName as FullName, m.LastName as Manager
from Employees e left outer join Employees m on m.EmployeeID = e.ReportsTo
@@@@
SELECT a.id, b.id FROM a FULL OUTER JOIN b ON a.id = b.id WHERE a.id IS NULL OR b.id IS NULL
@@@@
select c.name, x.total
from customers c
cross apply (select sum(amount) total from payments p where p.customer_id = c.id) x
@@@@
SELECT c.CustomerID, lastOrder.OrderDate
FROM Customers c
OUTER APPLY (SELECT TOP 1 o.OrderDate FROM Orders o WHERE o.CustomerID = c.CustomerID ORDER BY o.OrderDate DESC) AS lastOrder
@@@@
select s.name as schema_name, t.name as table_name, i.name as index_name, i.type_desc
from sys.tables t
join sys.schemas s on s.schema_id = t.schema_id
left join sys.indexes i on i.object_id = t.object_id and i.index_id > 0
where t.is_ms_shipped = 0
order by s.name, t.name, i.name
@@@@
SELECT OBJECT_NAME(object_id) AS TableName, SUM(row_count) AS [RowCount]
FROM sys.dm_db_partition_stats
WHERE index_id < 2
GROUP BY object_id
ORDER BY 2 DESC
@@@@
select name, database_id, create_date from sys.databases where name not in ('master', 'tempdb', 'model', 'msdb')
@@@@
SELECT @@VERSION AS ServerVersion, @@SERVERNAME AS ServerName, @@SPID AS SessionId
@@@@
select getdate() as now, sysdatetime() as precise_now, dateadd(day, -7, getdate()) as week_ago
@@@@
SELECT CONVERT(varchar(10), GETDATE(), 120) AS Today, CAST(123.456 AS decimal(10, 2)) AS Amount
@@@@
select cast(OrderDate as date) d, count(*) n from Orders group by cast(OrderDate as date)
@@@@
SELECT ProductID, ProductName,
       CASE WHEN UnitsInStock = 0 THEN 'Out of stock'
            WHEN UnitsInStock < ReorderLevel THEN 'Reorder'
            ELSE 'OK' END AS StockStatus
FROM Products
@@@@
select OrderID, case ShipVia when 1 then 'Speedy' when 2 then 'United' else 'Federal' end Shipper from Orders
@@@@
SELECT ROW_NUMBER() OVER (ORDER BY OrderDate DESC) AS rn, OrderID, CustomerID FROM Orders
@@@@
select CustomerID, OrderID, Freight,
       sum(Freight) over (partition by CustomerID order by OrderDate rows between unbounded preceding and current row) as RunningFreight,
       rank() over (partition by CustomerID order by Freight desc) as FreightRank
from Orders
@@@@
WITH Ranked AS (
    SELECT OrderID, CustomerID, ROW_NUMBER() OVER (PARTITION BY CustomerID ORDER BY OrderDate DESC) AS rn
    FROM Orders
)
SELECT OrderID, CustomerID FROM Ranked WHERE rn = 1
@@@@
with Paged as (select ROW_NUMBER() over (order by ProductName) as RowNum, ProductID, ProductName from Products)
select ProductID, ProductName from Paged where RowNum between (@Page - 1) * @Size + 1 and @Page * @Size
@@@@
;WITH EmployeeTree (EmployeeID, ManagerID, Lvl) AS (
    SELECT EmployeeID, ReportsTo, 0 FROM Employees WHERE ReportsTo IS NULL
    UNION ALL
    SELECT e.EmployeeID, e.ReportsTo, t.Lvl + 1 FROM Employees e INNER JOIN EmployeeTree t ON e.ReportsTo = t.EmployeeID
)
SELECT * FROM EmployeeTree OPTION (MAXRECURSION 100)
@@@@
select CustomerID from Customers where Country = 'USA'
union
select CustomerID from Suppliers where Country = 'USA'
@@@@
SELECT City FROM Customers UNION ALL SELECT City FROM Employees ORDER BY City
@@@@
select ProductID from Products except select ProductID from [Order Details]
@@@@
SELECT CustomerID FROM Orders INTERSECT SELECT CustomerID FROM Customers WHERE Region IS NULL
@@@@
select * from Orders where CustomerID in (select CustomerID from Customers where Country = 'France')
@@@@
SELECT c.* FROM Customers c WHERE EXISTS (SELECT 1 FROM Orders o WHERE o.CustomerID = c.CustomerID)
@@@@
select * from Customers c where not exists (select * from Orders o where o.CustomerID = c.CustomerID)
@@@@
SELECT ProductName FROM Products WHERE UnitPrice > ALL (SELECT UnitPrice FROM Products WHERE CategoryID = 2)
@@@@
select ProductName from Products where UnitPrice > (select avg(UnitPrice) from Products)
@@@@
SELECT * FROM Orders WHERE OrderDate BETWEEN '1997-01-01' AND '1997-12-31' AND ShipCountry <> 'USA'
@@@@
select * from Customers where CompanyName like '%market%' escape '\' and Phone not like '(5)%'
@@@@
SELECT name FROM sys.objects WHERE type IN ('U', 'V') AND name NOT LIKE 'sys%'
@@@@
select o.OrderID, isnull(o.ShipRegion, 'n/a') as Region, coalesce(o.ShipPostalCode, c.PostalCode, '') as Zip
from Orders o inner join Customers c on o.CustomerID = c.CustomerID
@@@@
SELECT TOP 100 * FROM Orders WITH (NOLOCK, INDEX(IX_Orders_OrderDate)) WHERE OrderDate > DATEADD(month, -1, GETDATE())
@@@@
select count(*) from Orders o with (readpast, updlock) where o.Status = 1
@@@@
SELECT * FROM dbo.Orders (NOLOCK)
@@@@
select * from dbo.Orders o (nolock) join dbo.Customers c (nolock) on c.CustomerID = o.CustomerID
@@@@
SELECT * FROM Orders o WITH (HOLDLOCK) WHERE o.OrderID = @id
@@@@
select * from Sales.SalesOrderHeader tablesample (10 percent)
@@@@
SELECT * FROM Person.Person TABLESAMPLE SYSTEM (1000 ROWS) REPEATABLE (42)
@@@@
select f.* from dbo.fn_GetOrders(@CustomerID, '1997-01-01') f where f.Total > 0
@@@@
SELECT * FROM @Results r ORDER BY r.Score DESC
@@@@
select * from #TempOrders t inner join ##GlobalCustomers g on g.id = t.customer_id
@@@@
SELECT a.name, b.value FROM (SELECT 1 AS id, 'x' AS name) a JOIN (VALUES (1, 'one'), (2, 'two')) AS b (id, value) ON a.id = b.id
@@@@
select Category, [2019], [2020], [2021]
from (select Category, year(SaleDate) as SaleYear, Amount from Sales) src
pivot (sum(Amount) for SaleYear in ([2019], [2020], [2021])) as pvt
@@@@
SELECT VendorID, Employee, Orders
FROM pvt
UNPIVOT (Orders FOR Employee IN (Emp1, Emp2, Emp3)) AS unpvt
@@@@
select * from openrowset('SQLNCLI', 'Server=(local);Trusted_Connection=yes;', 'select name from master.sys.databases') as d
@@@@
SELECT a.* FROM OPENROWSET('Microsoft.Jet.OLEDB.4.0', 'C:\data\orders.mdb'; 'admin'; '', Orders) AS a
@@@@
select BulkColumn from openrowset(bulk 'C:\import\data.xml', single_blob) as x
@@@@
SELECT * FROM OPENROWSET(BULK 'C:\import\orders.csv', FORMATFILE = 'C:\import\orders.fmt', FIRSTROW = 2) AS rows
@@@@
select * from openxml(@idoc, '/ROOT/Customer', 1) with (CustomerID varchar(10), ContactName varchar(20))
@@@@
SELECT * FROM OPENXML (@hDoc, '/Orders/Order', 2) WITH Orders
@@@@
select ct.SYS_CHANGE_OPERATION, ct.ProductID from changetable(changes Production.Product, @last_sync_version) as ct
@@@@
SELECT k.[KEY], k.RANK, p.Name FROM CONTAINSTABLE(Production.Product, Name, 'bike', 10) AS k JOIN Production.Product p ON p.ProductID = k.[KEY]
@@@@
select ft.[KEY], ft.RANK from freetexttable(Documents, *, 'annual report', language 1033) ft order by ft.RANK desc
@@@@
SELECT Title FROM Documents WHERE CONTAINS(Body, '"database" NEAR "index"') AND FREETEXT(Title, 'sales')
@@@@
select * from openquery(LINKEDSRV, 'select * from remote_table')
@@@@
SELECT CustomerID, CompanyName FROM Customers FOR XML AUTO
@@@@
select CustomerID as '@id', CompanyName as 'Name' from Customers for xml path('Customer'), root('Customers'), elements xsinil
@@@@
SELECT 1 AS Tag, NULL AS Parent, CustomerID AS [Customer!1!id] FROM Customers FOR XML EXPLICIT
@@@@
select * from Orders for xml raw('order'), type
@@@@
SELECT ProductID, UnitPrice FROM Products ORDER BY CategoryID COMPUTE SUM(UnitPrice), AVG(UnitPrice) BY CategoryID
@@@@
select OrderID, Freight from Orders compute sum(Freight), max(Freight)
@@@@
SELECT * FROM Orders WHERE CustomerID = @c OPTION (RECOMPILE)
@@@@
select * from Orders o join Customers c on o.CustomerID = c.CustomerID option (hash join, maxdop 1, optimize for (@c unknown))
@@@@
SELECT * FROM a INNER HASH JOIN b ON a.id = b.id LEFT OUTER LOOP JOIN c ON c.id = b.id
@@@@
select * from a inner merge join b on a.k = b.k option (force order)
@@@@
SELECT c.name FROM (Customers c JOIN Orders o ON o.cid = c.id) JOIN Items i ON i.oid = o.id
@@@@
select * from t1 cross join t2 where t1.a = t2.b
@@@@
SELECT o.OrderID, SUM(od.Quantity) FROM Orders o, [Order Details] od WHERE o.OrderID = od.OrderID GROUP BY o.OrderID WITH ROLLUP
@@@@
select Country, City, count(*) from Customers group by rollup (Country, City)
@@@@
SELECT Country, Region, COUNT(*) FROM Customers GROUP BY GROUPING SETS ((Country), (Country, Region), ())
@@@@
select a, b, sum(c) from t group by cube (a, b)
@@@@
SELECT CustomerID, OrderID INTO #recent FROM Orders WHERE OrderDate > '19980401'
@@@@
select @total = sum(Amount), @count = count(*) from Payments where CustomerID = @id
@@@@
SELECT Total = SUM(Amount), [Count] = COUNT(*) FROM Payments
@@@@
select 'Order ' + cast(OrderID as varchar(20)) + ' shipped' as Msg from Orders where ShippedDate is not null
@@@@
SELECT N'Ünïcödé', N'日本語' AS Jp, 'it''s' AS Quote
@@@@
select x.value('(/root/item/@id)[1]', 'int') as ItemId from dbo.XmlDocs d cross apply d.Doc.nodes('/root/item') as t(x)
@@@@
SELECT geography::Point(47.65, -122.34, 4326) AS Location
@@@@
select name collate Latin1_General_CI_AS as name from sys.columns
@@@@
SELECT OrderID FROM Orders WHERE (Freight > 100 OR ShipVia = 3) AND NOT (ShipCountry = 'USA')
@@@@
select a.x, b.y from a, b where a.id *= b.id
@@@@
SELECT -1 AS neg, +2 AS pos, ~3 AS inv, 7 % 3 AS md, 6 & 3 AS band, 6 | 3 AS bor, 6 ^ 3 AS bxor
@@@@
select $12.50 as price, 0x1F as flags, 1.5e3 as big, .5 as half
@@@@
SELECT IIF(Quantity > 10, 'bulk', 'single') AS Kind, CHOOSE(2, 'a', 'b', 'c') AS Pick FROM [Order Details]
@@@@
select left(CompanyName, 3) as prefix, right(Phone, 4) as suffix, len(Address) as l from Customers
@@@@
SELECT STRING_AGG(Name, ', ') AS Names FROM Categories
@@@@
select (select count(*) from Orders) as total_orders, (select count(*) from Customers) as total_customers
@@@@
SELECT ((SELECT MAX(OrderDate) FROM Orders)) AS LastOrder
@@@@
select * from (select * from (select OrderID from Orders) a) b
@@@@
(SELECT CustomerID FROM Customers) UNION (SELECT CustomerID FROM Orders) ORDER BY CustomerID
@@@@
select o.OrderID
from Orders as o
where o.OrderDate >= dateadd(dd, datediff(dd, 0, getdate()), 0)
  and o.EmployeeID in (1, 2, 3, 5, 8)
  and o.ShipName not in ('Vins et alcools Chevalier', 'Toms Spezialitäten')
order by o.OrderID
@@@@
SELECT [Order].[Id], [Order].[Date] FROM [dbo].[Order] AS [Order] WHERE [Order].[Id] = @p0
@@@@
select t.[name], c.[name] as [column], ty.[name] as [type], c.max_length, c.is_nullable
from sys.tables t
inner join sys.columns c on c.object_id = t.object_id
inner join sys.types ty on ty.user_type_id = c.user_type_id
where t.name = @table
order by c.column_id
@@@@
SELECT DB_NAME() AS db, SUSER_SNAME() AS login, HOST_NAME() AS host, APP_NAME() AS app
@@@@
select * from master..sysprocesses where dbid = db_id('Northwind')
@@@@
SELECT COUNT(*) AS cnt FROM dbo.Orders WHERE ShippedDate IS NULL /* pending */ AND RequiredDate < GETDATE() -- late
@@@@
select top 1 * from Orders order by newid()
@@@@
SELECT DATEPART(weekday, OrderDate) AS dow, COUNT(*) FROM Orders GROUP BY DATEPART(weekday, OrderDate)
@@@@
select p.ProductName, s.CompanyName from Products p, Suppliers s where p.SupplierID = s.SupplierID and s.Country in ('Japan', 'Australia')
@@@@
SELECT c.CompanyName, o.OrderCount
FROM Customers c
JOIN (SELECT CustomerID, COUNT(*) AS OrderCount FROM Orders GROUP BY CustomerID HAVING COUNT(*) > 10) o ON o.CustomerID = c.CustomerID
ORDER BY o.OrderCount DESC
@@@@
select ProductName, UnitPrice, avg(UnitPrice) over () as AvgPrice, UnitPrice - avg(UnitPrice) over () as Diff from Products
@@@@
SELECT LAG(Freight, 1, 0) OVER (ORDER BY OrderDate) AS PrevFreight, LEAD(Freight) OVER (ORDER BY OrderDate) AS NextFreight FROM Orders
@@@@
select ntile(4) over (order by UnitPrice) as quartile, ProductName from Products
@@@@
-- API payloads
SELECT c.CustomerID AS id, c.CompanyName AS name,
       (SELECT o.OrderID AS id, o.OrderDate AS date
        FROM dbo.Orders o
        WHERE o.CustomerID = c.CustomerID
        FOR JSON PATH) AS orders
FROM dbo.Customers c
WHERE c.Country = N'Germany'
FOR JSON PATH, ROOT('customers'), INCLUDE_NULL_VALUES
@@@@
select top (1) * from dbo.Settings for json auto, without_array_wrapper
@@@@
SELECT OrderID, CustomerID,
       SUM(Freight) OVER (PARTITION BY CustomerID ORDER BY OrderDate
                          ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS RunningFreight,
       AVG(Freight) OVER (ORDER BY OrderDate ROWS BETWEEN 2 PRECEDING AND 2 FOLLOWING) AS MovingAvg,
       MAX(Freight) OVER (ORDER BY OrderDate RANGE BETWEEN CURRENT ROW AND UNBOUNDED FOLLOWING) AS MaxAhead
FROM Orders
@@@@
SELECT d.DocumentID, d.Title, k.[RANK]
FROM CONTAINSTABLE(dbo.Documents, (Title, Body), N'"sql*" NEAR format', LANGUAGE 1033, 50) AS k
INNER JOIN dbo.Documents AS d ON d.DocumentID = k.[KEY]
LEFT JOIN dbo.Authors a ON a.AuthorID = d.AuthorID
ORDER BY k.[RANK] DESC
@@@@
select f.[KEY], f.[RANK] from freetexttable([Product Descriptions], [Description Text], 'light weight') f join [Product Descriptions] p on p.ID = f.[KEY]
@@@@
-- running totals per customer over one named window
SELECT o.CustomerID, o.OrderDate, o.Amount,
       SUM(o.Amount) OVER w AS RunningTotal,
       AVG(o.Amount) OVER (w ROWS BETWEEN 2 PRECEDING AND CURRENT ROW) AS MovingAvg,
       LAG(o.Amount) IGNORE NULLS OVER w AS PrevAmount
FROM dbo.Orders AS o
WHERE o.OrderDate >= DATEADD(month, -3, GETDATE())
WINDOW w AS (PARTITION BY o.CustomerID ORDER BY o.OrderDate)
ORDER BY o.CustomerID, o.OrderDate;
@@@@
SELECT c.CustomerID,
       JSON_OBJECT('id':c.CustomerID, 'name': c.CompanyName, 'tags': JSON_ARRAY(c.Region, c.Country ABSENT ON NULL) NULL ON NULL) AS Doc,
       TRIM(LEADING '0' FROM c.PostalCode) AS Zip, TRIM(BOTH ' ' FROM c.ContactName) AS Contact,
       GREATEST(c.LastOrder, c.LastVisit) AS LastSeen, DATE_BUCKET(WEEK, 1, c.CreatedAt) AS CreatedWeek,
       c.Flags << 2 AS Shifted, c.Flags >> 1 AS Halved
FROM dbo.Customers AS c
WHERE c.Region IS DISTINCT FROM @Region;
@@@@
select s.value, s.ordinal, g.value as n
from string_split(@list, ',', 1) as s
cross apply generate_series(1, 3) as g
where s.ordinal <= 3
order by s.ordinal
@@@@
select DepartmentID, approx_percentile_cont(0.5) within group (order by Salary) as MedianSalary,
       approx_percentile_disc(0.9) within group (order by Salary) as P90
from dbo.Employees group by DepartmentID
